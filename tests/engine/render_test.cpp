// A frame drawn on the software surface: its pixels show z order, clipping, rotation, opacity and
// Japanese text as a child would see them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/render_texture.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sdl/device.hpp"
#include "engine/sprite.hpp"
#include "engine/text.hpp"

using namespace engine;

namespace {

constexpr int kSize = 200;

class Frame : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    device = sdl::Device::offscreen(kSize, kSize);
    ASSERT_TRUE(device);
    auto& d = Director::instance();
    d.setGraphicsDevice(device.get());
    d.setFrameSize({kSize, kSize});
    d.setDesignResolutionSize(kSize, kSize, ResolutionPolicy::ShowAll);
    scene = Scene::create();
    scene->addChild(LayerColor::create({0, 0, 255, 255}), -10);
    d.runWithScene(scene);
  }
  void TearDown() override {
    scene = nullptr;
    Director::reset();
  }
  // Design point (origin lower left) → pixel colour.
  Color4B at(float x, float y) {
    const std::uint8_t* p = &pixels.rgba[(std::size_t(kSize - 1 - int(y)) * kSize + int(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void draw() {
    Director::instance().step(0);
    Director::instance().drawScene();
    pixels = device->readPixels();
  }
  Ptr<Sprite> box(Color3B c, Size s, Vec2 p, int z) {
    auto b = Sprite::createBox(s, c);
    b->setPosition(p);
    scene->addChild(b, z);
    return b;
  }
  std::unique_ptr<sdl::Device> device;
  Ptr<Scene> scene;
  Image pixels;
};

TEST_F(Frame, HigherZDrawsOverLowerWhateverTheOrderOfAdding) {
  box({0, 255, 0}, {40, 40}, {60, 60}, 2);
  box({255, 0, 0}, {40, 40}, {80, 60}, 1);
  draw();
  EXPECT_EQ(at(75, 60), (Color4B{0, 255, 0, 255}));  // overlap: green is in front
  EXPECT_EQ(at(95, 60), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(10, 190), (Color4B{0, 0, 255, 255}));
}

TEST_F(Frame, ScrollViewClipsItsContainer) {
  auto view = ScrollView::create({50, 50});
  view->setPosition(100, 100);
  auto big = Sprite::createBox({200, 200}, {255, 255, 0});
  big->setAnchorPoint({0, 0});
  view->getContainer()->addChild(big);
  view->getContainer()->setContentSize({200, 200});
  scene->addChild(view);
  draw();
  EXPECT_EQ(at(125, 125), (Color4B{255, 255, 0, 255}));
  EXPECT_EQ(at(160, 160), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(at(90, 125), (Color4B{0, 0, 255, 255}));
}

// Content shorter than the view hangs from the view's top and stays there; taller content that was
// pushed past an end springs back inside it.
TEST_F(Frame, ScrollViewRestsShortContentAtTheTopAndTallContentWithinItsEnds) {
  struct Case {
    float contentHeight, offset, rest;
  };
  for (auto [contentHeight, offset, rest] :
       {Case{40, 60, 60}, Case{40, 0, 60}, Case{300, 20, 0}, Case{300, -250, -200}, Case{300, -120, -120}}) {
    auto view = ScrollView::create({50, 100});
    view->setDirection(ScrollDirection::Vertical);
    view->getContainer()->setContentSize({50, contentHeight});
    view->setContentOffset({0, offset}, false);
    scene->addChild(view);
    for (int i = 0; i < 60; ++i) Director::instance().step(1 / 60.f);
    EXPECT_FLOAT_EQ(view->getContainer()->getPosition().y, rest) << contentHeight << " from " << offset;
    view->removeFromParent();
  }
}

TEST_F(Frame, RotationTurnsClockwiseAndOpacityBlends) {
  auto bar = box({255, 255, 255}, {100, 10}, {150, 100}, 0);
  bar->setRotation(90);
  auto veil = box({0, 0, 0}, {30, 30}, {30, 170}, 0);
  veil->setOpacity(128);
  draw();
  EXPECT_EQ(at(150, 140), (Color4B{255, 255, 255, 255}));
  EXPECT_EQ(at(190, 100), (Color4B{0, 0, 255, 255}));
  Color4B v = at(30, 170);
  EXPECT_EQ(v.r, 0);
  EXPECT_NEAR(v.b, 127, 2);
}

TEST_F(Frame, JapaneseTextIsSetInAFaceThatHasIt) {
  auto label = Label::create("こんにちは", "", 24);
  label->setAnchorPoint({0, 0});
  label->setPosition(10, 10);
  label->setColor({255, 255, 255});
  scene->addChild(label);
  draw();
  // Five full-width characters at 24 points are about 120 points wide; tofu boxes or a Latin face
  // would give another width, and nothing drawn would leave the box blue.
  EXPECT_NEAR(label->getContentSize().width, 120, 12);
  int inked = 0;
  for (int x = 10; x < 130; ++x)
    for (int y = 10; y < 34; ++y)
      if (at(x, y).r > 200) ++inked;
  EXPECT_GT(inked, 150);
  // A label wrapped in a narrow box breaks between Japanese characters.
  auto wrapped = Label::create("こんにちはこんにちは", "", 24, {60, 0});
  EXPECT_GT(wrapped->getContentSize().height, 24 * 3);
}

TEST_F(Frame, AStopOrAClosingBracketNeverStartsALine) {
  TextStyle style;
  style.font = "system";
  auto five = renderText("あいうえお", style);
  ASSERT_TRUE(five);
  style.maxWidth = five->width;  // five characters fill a line
  // The character before the stop goes down with it, and so does the one before a closing bracket.
  struct Case {
    const char *text, *lines;
  };
  for (auto [text, lines] :
       {Case{"あいうえお。", "あいうえ\nお。"}, Case{"あいうえ」。", "あいう\nえ」。"}}) {
    SCOPED_TRACE(text);
    auto set = renderText(text, style), expected = renderText(lines, style);
    ASSERT_TRUE(set && expected);
    EXPECT_EQ(set->height, expected->height);
    EXPECT_TRUE(set->rgba == expected->rgba);
  }
}

// A title keeps its words whole: it breaks after a stop or a closing bracket, before an opening one, at
// spaces and where the text marks a word's end, and inside a word only when the word alone is too long.
TEST_F(Frame, ATitleBreaksOnlyBetweenWords) {
  TextStyle style;
  style.font = "system";
  style.wholeWords = true;
  auto widthOf = [&](const char* text) {
    TextStyle plain;
    plain.font = "system";
    return renderText(text, plain)->width;
  };
  struct Case {
    const char *text, *fitting, *lines;
  };
  for (auto [text, fitting, lines] : {
           Case{"「ルメコ！イングリッシュスクール！」利用規約", "イングリッシュスクール！」",
                "「ルメコ！\nイングリッシュスクール！」\n利用規約"},
           Case{"ねこ\u200bいぬ\u200bうさぎ", "ねこいぬう", "ねこいぬ\nうさぎ"},
           Case{"特定商取引法に 基づく 表記", "特定商取引法に基づ", "特定商取引法に\n基づく 表記"},
           Case{"イングリッシュスクール", "イングリッシュ", "イングリッシュ\nスクール"},
       }) {
    SCOPED_TRACE(text);
    style.maxWidth = widthOf(fitting);
    auto set = renderText(text, style), expected = renderText(lines, style);
    ASSERT_TRUE(set && expected);
    EXPECT_EQ(set->height, expected->height);
    EXPECT_TRUE(set->rgba == expected->rgba);
    auto measured = measureText(text, style);
    ASSERT_TRUE(measured);
    EXPECT_EQ(*measured, (Size{float(set->width), float(set->height)}));
  }
  // Running text breaks wherever the line is full, inside a word too.
  style.wholeWords = false;
  style.maxWidth = widthOf("「ルメコ！イングリッシュス");
  EXPECT_EQ(renderText("「ルメコ！イングリッシュスクール！」", style)->rgba,
            renderText("「ルメコ！イングリッシュス\nクール！」", style)->rgba);
}

TEST_F(Frame, RenderTextureReadsBackWhatWasDrawn) {
  auto rt = RenderTexture::create(20, 20);
  auto red = Sprite::createBox({10, 10}, {255, 0, 0});
  red->setAnchorPoint({0, 0});
  rt->beginWithClear({0, 0, 0, 0});
  rt->drawNode(red.get());
  rt->end();
  EXPECT_EQ(rt->pixelAt(2, 17), (Color4B{255, 0, 0, 255}));  // lower left quarter
  EXPECT_EQ(rt->pixelAt(15, 2).a, 0);
}

// A design area narrower than the frame is letterboxed: what the scene places beyond it (a sprite half
// out, a layer wider than the area) leaves the bars black, while what is drawn over the scene afterwards
// (a native dialog) and into a picture of its own still reaches every pixel.
TEST_F(Frame, ALetterboxedSceneLeavesTheBarsBlack) {
  auto& d = Director::instance();
  d.setDesignResolutionSize(100, 200, ResolutionPolicy::ShowAll);  // frame pixels 50 to 150 across
  auto wide = Sprite::createBox({300, 40}, {255, 255, 0});
  wide->setPosition(50, 100);  // from design x -100 to 200
  scene->addChild(wide);
  draw();
  auto px = [&](int x, int y) {
    const std::uint8_t* p = &pixels.rgba[(std::size_t(y) * kSize + x) * 4];
    return Color4B{p[0], p[1], p[2], p[3]};
  };
  for (int x : {0, 49, 150, 199}) {
    EXPECT_EQ(px(x, 100), (Color4B{0, 0, 0, 255})) << "bar at x " << x;
    EXPECT_EQ(px(x, 10), (Color4B{0, 0, 0, 255})) << "bar at x " << x;
  }
  EXPECT_EQ(px(50, 100), (Color4B{255, 255, 0, 255}));
  EXPECT_EQ(px(149, 100), (Color4B{255, 255, 0, 255}));
  EXPECT_EQ(px(100, 10), (Color4B{0, 0, 255, 255}));

  Vertex cover[4] = {{{0, 0}, {255, 255, 255, 255}, {}},
                     {{float(kSize), 0}, {255, 255, 255, 255}, {}},
                     {{float(kSize), float(kSize)}, {255, 255, 255, 255}, {}},
                     {{0, float(kSize)}, {255, 255, 255, 255}, {}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  device->drawTriangles(nullptr, cover, kQuad, BlendMode::Normal);
  pixels = device->readPixels();
  EXPECT_EQ(px(10, 100), (Color4B{255, 255, 255, 255}));

  device->pushClip(50, 0, 100, 200);  // a picture's pixels are its own, whatever clips the frame
  auto rt = RenderTexture::create(20, 20);
  auto red = Sprite::createBox({20, 20}, {255, 0, 0});
  red->setAnchorPoint({0, 0});
  rt->beginWithClear({0, 0, 0, 0});
  rt->drawNode(red.get());
  rt->end();
  device->popClip();
  EXPECT_EQ(rt->pixelAt(2, 2), (Color4B{255, 0, 0, 255}));
}

// A tilted picture that stays tilted is drawn from a turned copy from its second frame on: the copy
// lands exactly where the picture itself was drawn, at every size, cut from a sheet or whole, tinted too.
TEST_F(Frame, ATiltedPictureDrawsTheSameFromItsTurnedCopy) {
  engine::Image card{60, 80, std::vector<std::uint8_t>(60u * 80 * 4, 255)};
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      std::uint8_t* p = &card.rgba[(std::size_t(y) * 60 + x) * 4];
      p[0] = std::uint8_t(x * 4), p[1] = std::uint8_t(y * 3), p[2] = y < 8 ? 0 : 200;
      p[3] = x < 4 ? 0 : x < 8 ? 128 : 255;  // a see-through edge
    }
  auto texture = Director::instance().textureCache().addImage(card, "card");
  auto whole = Sprite::createWithTexture(texture);
  whole->setPosition(50, 60);
  whole->setRotation(-8);
  scene->addChild(whole);
  auto cut = Sprite::createWithTexture(texture, {10, 10, 40, 50});
  cut->setPosition(140.3f, 130.6f);
  cut->setScale(1.37f);
  cut->setRotation(12.5f);
  cut->setColor({200, 255, 120});
  cut->setOpacity(220);
  scene->addChild(cut);
  draw();
  Image first = pixels;
  for (int frame = 2; frame <= 3; ++frame) {
    draw();
    EXPECT_EQ(pixels.rgba, first.rgba) << "frame " << frame;
  }
}

TEST_F(Frame, StencilShowsChildrenOnlyWhereTheMaskIsOpaque) {
  auto mask = Sprite::createBox({40, 40}, {255, 255, 255});
  mask->setAnchorPoint({0, 0});
  auto clip = ClippingNode::create(mask);
  clip->setPosition(100, 100);
  auto fill = Sprite::createBox({100, 100}, {255, 0, 0});
  fill->setAnchorPoint({0, 0});
  clip->addChild(fill);
  scene->addChild(clip);
  draw();
  EXPECT_EQ(at(120, 120), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(160, 160), (Color4B{0, 0, 255, 255}));
  clip->setInverted(true);
  draw();
  EXPECT_EQ(at(120, 120), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(at(160, 160), (Color4B{255, 0, 0, 255}));
}

}  // namespace

namespace {

TEST_F(Frame, LargeSheetsAreCutExactlyWhenTurnedAndFlipped) {
  // A 2048 x 1024 sheet: red on the left half, green on the right, a blue stripe along its top row.
  engine::Image sheet{2048, 1024, std::vector<std::uint8_t>(2048u * 1024 * 4, 255)};
  for (int y = 0; y < 1024; ++y)
    for (int x = 0; x < 2048; ++x) {
      std::uint8_t* p = &sheet.rgba[(std::size_t(y) * 2048 + x) * 4];
      bool top = y < 64;
      p[0] = top ? 0 : x < 1024 ? 255 : 0;
      p[1] = top ? 0 : x < 1024 ? 0 : 255;
      p[2] = top ? 255 : 0;
    }
  auto texture = Director::instance().textureCache().addImage(sheet, "sheet");
  auto right = Sprite::createWithTexture(texture, {1024, 0, 1024, 1024});  // the green half, stripe on top
  right->setScale(40.f / 1024);
  right->setPosition(50, 150);
  scene->addChild(right);
  auto upsideDown = Sprite::createWithTexture(texture, {0, 0, 1024, 1024});
  upsideDown->setScale(40.f / 1024);
  upsideDown->setFlippedY(true);
  upsideDown->setPosition(150, 150);
  scene->addChild(upsideDown);
  auto turned = Sprite::createWithTexture(texture, {1024, 0, 1024, 1024});
  turned->setScale(40.f / 1024);
  turned->setRotation(90);  // the stripe now runs down the right side
  turned->setPosition(50, 50);
  scene->addChild(turned);
  draw();
  EXPECT_EQ(at(50, 150), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(at(50, 169), (Color4B{0, 0, 255, 255}));  // top row of the sprite
  EXPECT_EQ(at(150, 150), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(at(150, 131), (Color4B{0, 0, 255, 255}));  // flipped: the stripe is at the bottom
  EXPECT_EQ(at(69, 50), (Color4B{0, 0, 255, 255}));
  EXPECT_EQ(at(31, 50), (Color4B{0, 255, 0, 255}));
}

// A frame animation that restores ends on what its sprite showed before it began: a cut of a sheet, a
// named frame, or, for a sprite made empty to host the animation, nothing at all.
TEST_F(Frame, ARestoringAnimationEndsOnWhatTheSpriteShowedBefore) {
  constexpr Color4B kBackground{0, 0, 255, 255}, kRed{255, 0, 0, 255}, kYellow{255, 255, 0, 255};
  engine::Image sheet{40, 20, std::vector<std::uint8_t>(40u * 20 * 4, 255)};
  for (int y = 0; y < 20; ++y)
    for (int x = 20; x < 40; ++x) sheet.rgba[(std::size_t(y) * 40 + x) * 4 + 2] = 0;  // right half yellow
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      std::uint8_t* p = &sheet.rgba[(std::size_t(y) * 40 + x) * 4];
      p[1] = p[2] = 0;  // left half red
    }
  auto texture = Director::instance().textureCache().addImage(sheet, "sheet");
  auto red = make<SpriteFrame>(texture, Rect{0, 0, 20, 20});
  auto yellow = make<SpriteFrame>(texture, Rect{20, 0, 20, 20});
  struct Case {
    const char* name;
    std::function<Ptr<Sprite>()> sprite;
    bool restore;
    Color4B after;
  };
  const Case cases[] = {
      {"an empty sprite", [] { return make<Sprite>(); }, true, kBackground},
      {"a cut of a sheet",
       [&] {
         return Sprite::createWithTexture(texture, {0, 0, 20, 20});
       },
       true, kRed},
      {"a frame", [&] { return Sprite::createWithSpriteFrame(red); }, true, kRed},
      {"an empty sprite, not restoring", [] { return make<Sprite>(); }, false, kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sprite = c.sprite();
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    auto animation = Animation::create({yellow, yellow}, 0.1f);
    animation->setRestoreOriginalFrame(c.restore);
    sprite->runAction(animate(animation));
    Director::instance().step(0.1f);
    draw();
    EXPECT_EQ(at(100, 100), kYellow);
    Director::instance().step(0.2f);
    draw();
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(at(100, 100), c.after);
    sprite->removeFromParent();
  }
}

}  // namespace
