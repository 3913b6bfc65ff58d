// The library's menu that lets touches through, the mask node baked through a stencil's alpha, and the
// colour of a sprite read later.
#include <gtest/gtest.h>

#include "app/util/common_util.hpp"
#include "app/util/mask_nodes.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/scene.hpp"
#include "engine/sdl/device.hpp"
#include "engine/sprite.hpp"

namespace {

using namespace engine;

class Nodes : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::reset();
    device = sdl::Device::offscreen(200, 200);
    Director::instance().setGraphicsDevice(device.get());
    Director::instance().setFrameSize({200, 200});
    Director::instance().setDesignResolutionSize(200, 200, ResolutionPolicy::ShowAll);
    scene = Scene::create();
    Director::instance().runWithScene(scene);
  }
  void TearDown() override {
    scene = nullptr;
    Director::reset();
  }
  void tap(Vec2 p) {
    auto& e = Director::instance().eventDispatcher();
    e.dispatchTouch(TouchPhase::Began, 1, p);
    e.dispatchTouch(TouchPhase::Ended, 1, p);
  }
  std::unique_ptr<sdl::Device> device;
  Ptr<Scene> scene;
};

TEST_F(Nodes, AVMenuLetsATouchReachTheButtonBelowUntilToldToSwallow) {
  int below = 0, above = 0;
  auto under = Menu::create({MenuItem::createInvisible({50, 50}, [&](MenuItem*) { ++below; })});
  scene->addChild(under, 0);
  auto over = VMenu::create();
  over->addChild(MenuItem::createInvisible({50, 50}, [&](MenuItem*) { ++above; }));
  scene->addChild(over, 1);
  tap({100, 100});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 1);
  over->setSwallowTouchesForListener(true);
  tap({100, 100});
  EXPECT_EQ(above, 2);
  EXPECT_EQ(below, 1);
  EXPECT_EQ(VMenu::createWithItems({nullptr, MenuItem::createInvisible({1, 1}, nullptr)})->getChildrenCount(),
            0u);
  auto item = [] { return MenuItem::createInvisible({1, 1}, nullptr); };
  EXPECT_EQ(VMenu::create(item(), item(), nullptr)->getChildrenCount(), 2u);
  EXPECT_EQ(VMenu::create(item(), nullptr, item())->getChildrenCount(), 1u);
}

TEST_F(Nodes, AMaskNodeShowsTheMaskWhereTheStencilIsAboveTheThreshold) {
  // Stencil: the left half opaque, the right half at alpha 2 (below 0.01) and a thin band at alpha 4 (the
  // software blender may lose one step of alpha drawing the stencil into its picture).
  Image stencilPixels{20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255)};
  for (int y = 0; y < 20; ++y)
    for (int x = 10; x < 20; ++x) stencilPixels.rgba[(y * 20 + x) * 4 + 3] = x == 15 ? 4 : 2;
  auto stencil =
      Sprite::createWithTexture(Director::instance().textureCache().addImage(stencilPixels, "stencil"));
  auto node = VMaskNode::create(stencil);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->getContentSize(), (Size{20, 20}));
  auto mask = Sprite::createBox({20, 20}, {255, 0, 0});
  node->setMask(mask);
  node->setMask(mask);  // the same mask renders again: one more child
  ASSERT_EQ(node->getChildrenCount(), 2u);
  auto* baked = static_cast<Sprite*>(node->getChildren()[0].get());
  const Image& img = baked->getTexture()->image();
  auto alpha = [&](int x, int y) { return img.rgba[(std::size_t(y) * img.width + x) * 4 + 3]; };
  auto red = [&](int x, int y) { return img.rgba[(std::size_t(y) * img.width + x) * 4]; };
  EXPECT_EQ(alpha(5, 10), 255);
  EXPECT_EQ(red(5, 10), 255);
  EXPECT_EQ(alpha(12, 10), 0);
  EXPECT_EQ(alpha(15, 10), 255);
  node->onExit();
  EXPECT_EQ(node->getStencil(), nullptr);
  node->setMask(mask);  // no stencil any more: nothing is baked
  EXPECT_EQ(node->getChildrenCount(), 2u);
}

TEST_F(Nodes, ATransparentPointReadsAsTheClearColourAtFullStrength) {
  // Opaque green on the left half, fully transparent on the right.
  Image half{20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 0)};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      std::uint8_t* p = &half.rgba[(y * 20 + x) * 4];
      p[1] = 255;
      p[3] = 255;
    }
  auto sprite = Sprite::createWithTexture(Director::instance().textureCache().addImage(half, "half"));
  const Color4B clear{10, 0, 200, 1};
  EXPECT_EQ(VCommonUtil::checkSpritePixcelColor(sprite.get(), {5, 5}, clear), (Color4B{0, 255, 0, 255}));
  EXPECT_EQ(VCommonUtil::checkSpritePixcelColor(sprite.get(), {15, 5}, clear), (Color4B{255, 0, 255, 255}));
  EXPECT_EQ(VCommonUtil::checkSpritePixcelColor(sprite.get(), {15, 5}, {0, 0, 0, 0}), (Color4B{0, 0, 0, 0}));
}

TEST_F(Nodes, EachLaterColourRequestGetsItsOwnAnswer) {
  // Red on the left half, blue on the right.
  Image halves{20, 10, std::vector<std::uint8_t>(20 * 10 * 4, 255)};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      std::uint8_t* p = &halves.rgba[(y * 20 + x) * 4];
      p[0] = x < 10 ? 255 : 0;
      p[1] = 0;
      p[2] = x < 10 ? 0 : 255;
    }
  auto sprite = Sprite::createWithTexture(Director::instance().textureCache().addImage(halves, "halves"));
  std::vector<std::pair<char, Color4B>> heard;
  VCommonUtil::checkSpritePixcelColor(sprite.get(), {5, 5}, {0, 0, 0, 0},
                                      [&](Color4B c) { heard.emplace_back('L', c); });
  VCommonUtil::checkSpritePixcelColor(sprite.get(), {15, 5}, {0, 0, 0, 0},
                                      [&](Color4B c) { heard.emplace_back('R', c); });
  EXPECT_TRUE(heard.empty());  // the answers come later, not during the call
  for (int frame = 0; frame < 3; ++frame) Director::instance().step(1 / 60.0f);
  const std::vector<std::pair<char, Color4B>> wanted = {{'L', {255, 0, 0, 255}}, {'R', {0, 0, 255, 255}}};
  EXPECT_EQ(heard, wanted);
}

}  // namespace
