// A game played by touch alone on a stepped clock over the built pack: the title with its music panel
// and parents' page, five questions with a wrong and a right pull, a pull cut short and a cancelled
// one rolled back, the pause dialog, and back to the menus. Screens are kept as screenshots at a
// phone's and a tablet's frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/back_key.hpp"
#include "app/data_store.hpp"
#include "app/scene_switch.hpp"
#include "bridge/jni_wrappers.hpp"
#include "bridge/table_transport.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/sdl/device.hpp"
#include "engine/zip.hpp"
#include "games/ewta/catalogue.hpp"
#include "games/ewta/help_screen.hpp"
#include "games/ewta/search_screen.hpp"
#include "games/ewta/title_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// A device held upright, which the game turns to landscape: its screen is then `height` wide. The game
// is laid out on 480 by 320 points, widened to 568 on a long screen and heightened to 360 on a 4:3 one,
// at two pixels a point, as the other landscape games.
struct Frame {
  int width, height;
  float designW, designH;
  Vec2 touchDiff;  // where the 480 by 320 layout lies in the visible area
};
constexpr Frame kPhone{720, 1280, 568, 320, {44, 0}};
// A tall phone (9:20) is wider than the widened layout: black bars stand at its sides.
constexpr Frame kTallPhone{1080, 2400, 568, 320, {44, 0}};
constexpr Frame kTablet{1536, 2048, 480, 360, {0, 20}};

fs::path root() {
  static fs::path dir = game_test::root("ewta");
  return dir;
}

bool unpack(const std::string& code) {
  return game_test::unpack(root(), code);
}

using game_test::find;

class Play : public ::testing::TestWithParam<Frame> {
 protected:
  static void SetUpTestSuite() {
    transport_ = new bridge::TableTransport();
    transport_->set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                    [](auto) { return bridge::Reply{(root() / "Caches").string()}; });
    bridge::setTransport(transport_);
    packReady_ = unpack("EWTA");
  }
  static void TearDownTestSuite() {
    bridge::setTransport(nullptr);
    delete transport_;
    fs::remove_all(root());
  }
  void SetUp() override {
    ASSERT_TRUE(packReady_) << "the search-the-animal pack is built by tools/content/build.sh";
    frame_ = GetParam();
    Director::reset();
    device_ = engine::sdl::Device::offscreen(frame_.height, frame_.width);
    ASSERT_TRUE(device_);
    auto& d = Director::instance();
    d.setGraphicsDevice(device_.get());
    d.setFrameSize({float(frame_.height), float(frame_.width)});
    d.setDesignResolutionSize(frame_.designW, frame_.designH, engine::ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
    VDataStore::instance()->setTouchDiff(frame_.touchDiff);
    engine::clearMissingAssets();
    engine::seedRandom(2024);
    EWTADataStore::purgeInstance();
  }
  void TearDown() override {
    EWTASoundManager::purgeInstance();
    Director::reset();
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
  }

  void step() { Director::instance().step(kStep); }
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) step();
  }
  template <class T>
  T* until(float limit = 10) {
    for (float t = 0; t < limit; t += kStep) {
      auto* scene = Director::instance().getRunningScene();
      if (scene && !dynamic_cast<engine::TransitionScene*>(scene))
        if (auto* screen = find<T>(scene)) return screen;
      step();
    }
    return nullptr;
  }
  bool waitFor(const std::function<bool()>& done, float limit = 15) {
    for (float t = 0; t < limit; t += kStep) {
      if (done()) return true;
      step();
    }
    return done();
  }
  void touch(TouchPhase phase, Vec2 p, int finger = 0) {
    Director::instance().eventDispatcher().dispatchTouch(phase, finger, p);
    step();
  }
  void tap(Vec2 p, int finger = 0) {
    touch(TouchPhase::Began, p, finger);
    touch(TouchPhase::Ended, p, finger);
  }
  // A button is pressed where it stands: menus sit at the origin of screens that sit at the origin.
  void press(engine::MenuItem* item) {
    ASSERT_TRUE(item && item->isVisible());
    tap(item->getPosition());
  }
  // Keeps the screen as a picture, and checks that it fills the play area: nothing of the black behind
  // the scene shows near its corners or the middles of its edges (a pixel in, past the sliver that the
  // rounding of a long screen's scale may leave); and that nothing of the scene, an animal's hidden
  // half say, spills into the black bars beside it on a screen wider than the layout.
  engine::Image shot(const std::string& name) {
    Director::instance().drawScene();
    auto image = device_->readPixels();
    float scale = std::min(image.width / frame_.designW, image.height / frame_.designH);
    int left = int(std::ceil((image.width - frame_.designW * scale) / 2));
    int top = int(std::ceil((image.height - frame_.designH * scale) / 2));
    int x0 = left + 1, y0 = top + 1, x1 = image.width - left - 2, y1 = image.height - top - 2;
    auto brightness = [&](int x, int y) {
      const auto* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
      return p[0] + p[1] + p[2];
    };
    for (auto [x, y] : {std::pair{x0, y0},
                        {(x0 + x1) / 2, y0},
                        {x1, y0},
                        {x0, (y0 + y1) / 2},
                        {x1, (y0 + y1) / 2},
                        {x0, y1},
                        {(x0 + x1) / 2, y1},
                        {x1, y1}})
      EXPECT_GT(brightness(x, y), 40) << name << " is black at " << x << ", " << y;
    for (int bar = 0; bar + 2 < left; bar += 2)
      for (int y = 0; y < image.height; y += 8) {
        EXPECT_LE(brightness(bar, y), 40) << name << " draws into the left bar at " << bar << ", " << y;
        EXPECT_LE(brightness(image.width - 1 - bar, y), 40) << name << " draws into the right bar at " << y;
        if (brightness(bar, y) > 40 || brightness(image.width - 1 - bar, y) > 40) return image;
      }
    fs::path dir =
        fs::path(LUMEKO_SHOTS_DIR) / (std::to_string(frame_.width) + "x" + std::to_string(frame_.height));
    fs::create_directories(dir);
    EXPECT_TRUE(engine::encodePng(image, (dir / (name + ".png")).string()));
    return image;
  }
  // A part of a screenshot, given in points of the layout from its bottom-left corner, at `scale`
  // pixels a point (each pixel the average of those it covers).
  engine::Image cut(const engine::Image& from, engine::Rect part, float scale) const {
    float ppp = std::min(from.width / frame_.designW, from.height / frame_.designH);
    float left = (from.width - frame_.designW * ppp) / 2, top = (from.height - frame_.designH * ppp) / 2;
    engine::Image out;
    out.width = int(part.size.width * scale), out.height = int(part.size.height * scale);
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    float step = ppp / scale;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) {
        float sx = left + part.minX() * ppp + x * step,
              sy = top + (frame_.designH - part.maxY()) * ppp + y * step;
        int sum[4] = {}, n = 0;
        for (int j = int(sy); j < int(sy + step); ++j)
          for (int i = int(sx); i < int(sx + step); ++i) {
            if (i < 0 || j < 0 || i >= from.width || j >= from.height) continue;
            for (int c = 0; c < 4; ++c) sum[c] += from.rgba[(std::size_t(j) * from.width + i) * 4 + c];
            ++n;
          }
        for (int c = 0; c < 4; ++c)
          out.rgba[(std::size_t(y) * out.width + x) * 4 + c] = std::uint8_t(n        ? sum[c] / n
                                                                            : c == 3 ? 255
                                                                                     : 0);
      }
    return out;
  }
  static void paste(engine::Image& onto, const engine::Image& part, int x0, int y0) {
    for (int y = 0; y < part.height && y0 + y < onto.height; ++y)
      std::copy_n(&part.rgba[std::size_t(y) * part.width * 4], std::min(part.width, onto.width - x0) * 4,
                  &onto.rgba[(std::size_t(y0 + y) * onto.width + x0) * 4]);
  }
  // A point on the animal inside the screen, and the way inward.
  static std::pair<Vec2, Vec2> grip(const _ewta_sa_AnimalSprite* a) {
    Vec2 p = a->getInitialPosition();
    auto s = a->getContentSize();
    switch (a->getCurrentStatus()) {
      case ewta::kTop:
        return {{p.x, p.y - s.height / 2 + 10}, {0, -1}};
      case ewta::kLeft:
        return {{p.x + s.width / 2 - 10, p.y}, {1, 0}};
      default:
        return {{p.x - s.width / 2 + 10, p.y}, {-1, 0}};
    }
  }
  // Drags an animal inward by `distance` points and lets go (or cancels), from a point of it that no
  // other animal covers.
  void pull(const EWTASearchAnimalLayer* game, int index, float distance, bool cancel = false) {
    const auto* a = game->animals()[index];
    auto [at, dir] = grip(a);
    Vec2 across{dir.y, dir.x};
    for (float shift : {0.f, 20.f, -20.f, 40.f, -40.f, 60.f, -60.f}) {
      engine::Touch probe{0, at + across * shift, {}, {}};
      bool alone = true;
      for (int k = 0; k < 3; ++k)
        if (k != index && game->animals()[k]->containsTouchLocation(probe)) alone = false;
      if (alone && a->containsTouchLocation(probe)) {
        at = probe.location;
        break;
      }
    }
    // A pull meant to take the animal goes just past the top's threshold, which a 320-point screen holds.
    if (dir.y != 0 && distance > ewta::kTopPull) distance = ewta::kTopPull + 20;
    touch(TouchPhase::Began, at);
    for (float d = 20; d <= distance; d += 20) touch(TouchPhase::Moved, at + dir * d);
    touch(TouchPhase::Moved, at + dir * distance);
    touch(cancel ? TouchPhase::Cancelled : TouchPhase::Ended, at + dir * distance);
  }

  // The part of an animal that holds its art, in the scene's points, as it stands now.
  static engine::Rect artOnScreen(const _ewta_sa_AnimalSprite* a) {
    auto art = a->artBox();
    auto frame = a->getContentSize();
    float s = a->getScale(), mid = art.midX() - frame.width / 2;
    if (a->isFlippedX()) mid = -mid;
    Vec2 p = a->getPosition();
    return {p.x + s * (mid - art.size.width / 2), p.y + s * (art.minY() - frame.height / 2),
            s * art.size.width, s * art.size.height};
  }
  // The visible buttons among `items` lie inside the visible area and apart from each other.
  static void expectButtonsApartAndInside(const std::vector<engine::Node*>& items, const std::string& where) {
    auto visible = Director::instance().getVisibleSize();
    engine::Rect screen{0, 0, visible.width, visible.height};
    std::vector<engine::Rect> boxes;
    for (auto* item : items)
      if (item && item->isVisible()) boxes.push_back(item->getBoundingBox());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i].intersection(screen), boxes[i]) << where << " button " << i << " leaves the screen";
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_LE(boxes[i].intersection(boxes[j]).size.width * boxes[i].intersection(boxes[j]).size.height, 0)
            << where << " buttons " << i << " and " << j << " overlap";
    }
  }
  static std::vector<engine::Node*> childrenOf(engine::Node* menu) {
    std::vector<engine::Node*> out;
    for (const auto& c : menu->getChildren()) out.push_back(c.get());
    return out;
  }
  // Waits for question q to open and answers it right.
  void answerRight(EWTASearchAnimalLayer* game, int q) {
    ASSERT_TRUE(waitFor([&] {
      return game->inputEnabled() && !game->isButtonBusy && game->answered() == 0 && game->question() == q;
    })) << q;
    pull(game, 0, 260);
    ASSERT_TRUE(waitFor([&] { return game->answered() == 1; })) << q;
  }
  // Stands the found animal's art centred on its card, its foot on the card's plate.
  static void expectStandingOnTheCard(EWTASearchAnimalLayer* game) {
    auto* found = game->animals()[0];
    ASSERT_TRUE(found && game->card());
    auto art = artOnScreen(found);
    auto card = game->card()->getBoundingBox();
    // The plate's top as the card's picture draws it, so that the game's figure of it follows the picture.
    auto* picture = game->card()->getTexture();
    auto plate = ewta::artBox(picture->image(), ewta::kWordCard, picture->pointScale());
    EXPECT_NEAR(plate.maxY(), ewta::kPlateTop, 1);
    EXPECT_NEAR(art.midX(), card.midX(), 1) << found->getAnimalKey();
    EXPECT_NEAR(art.minY(), card.minY() + plate.maxY() - ewta::kStandSink, 1) << found->getAnimalKey();
  }

  static inline bridge::TableTransport* transport_ = nullptr;
  static inline bool packReady_ = false;
  static constexpr float kStep = 1.0f / 60;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Play, TitleSettingsHelpAndAFiveQuestionGame) {
  Director::instance().replaceScene(EWTALoadingLayer::sceneWith(false));
  auto* title = until<EWTATitleCreditLayer>();
  ASSERT_TRUE(title);
  EXPECT_FALSE(title->skipOpening());
  EXPECT_FALSE(title->mainButtons()->isVisible());  // the opening plays first
  ASSERT_TRUE(waitFor([&] { return title->mainButtons()->isVisible() && !title->isEntering; }));
  shot("title");
  expectButtonsApartAndInside(childrenOf(title->mainButtons()), "title");

  // A tail touched mid-wag stops where it is and wags again from there: a wag ends at the angle it
  // started from, which is now off the angle the tail was built with.
  auto* tail = title->tails()[0];
  tap(tail->getPosition() + Vec2{-20, 20});
  wait(0.05f);
  float reached = tail->getRotation();
  EXPECT_GT(reached, 3);
  tap(tail->getPosition() + Vec2{-20, 20});
  wait(1.0f);
  EXPECT_NEAR(tail->getRotation(), reached, 0.01f);

  // The music panel: either visible half flips the flag.
  press(title->settingsItem());
  ASSERT_TRUE(title->configPanel()->isVisible());
  shot("settings");
  press(title->musicOffMinus());
  EXPECT_FALSE(EWTADataStore::instance()->getIsPlayBGMOn());
  EXPECT_TRUE(title->musicOffPlus()->isVisible());
  press(title->musicOnMinus());
  EXPECT_TRUE(EWTADataStore::instance()->getIsPlayBGMOn());
  press(title->configClose());
  EXPECT_FALSE(title->configPanel()->isVisible());

  // The parents' page and back, without the opening.
  press(title->helpItem());
  auto* help = until<EWTAOuchiLayer>();
  ASSERT_TRUE(help);
  ASSERT_TRUE(waitFor([&] { return !help->isEntering; }));
  shot("help");
  tap({20, Director::instance().getVisibleSize().height - 20});
  title = until<EWTATitleCreditLayer>();
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->skipOpening());
  ASSERT_TRUE(waitFor([&] { return !title->isEntering; }));

  press(title->startItem());
  auto* game = until<EWTASearchAnimalLayer>();
  ASSERT_TRUE(game);
  // The title let go of its sounds before the search scene loaded its own: the click stays loaded.
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(EWTAUtil::sound("ewta_buttonclick.mp3")));
  std::set<int> asked;
  for (int q = 0; q < ewta::kQuestions; ++q) {
    ASSERT_TRUE(waitFor([&] {
      return game->inputEnabled() && !game->isButtonBusy && game->answered() == 0 && game->question() == q;
    })) << q;
    auto animals = game->animals();
    for (auto* a : animals) ASSERT_TRUE(a);
    EXPECT_EQ(animals[0]->getAnimalKey(), game->target());
    EXPECT_NE(animals[1]->getAnimalKey(), animals[2]->getAnimalKey());
    asked.insert(game->target());
    if (q == 0) {
      shot("question");
      // A finger held still on the asked animal while a second one moves is a drag, not a tap: on
      // release the animal neither barks nor is taken.
      wait(0.6f);  // past the tail shake
      ASSERT_FALSE(animals[0]->acting());
      auto visible = Director::instance().getVisibleSize();
      Vec2 held = grip(animals[0]).first, middle{visible.width / 2, visible.height / 2};
      touch(TouchPhase::Began, held);
      touch(TouchPhase::Began, middle, 1);
      touch(TouchPhase::Moved, middle + Vec2{60, 0}, 1);
      touch(TouchPhase::Ended, middle + Vec2{60, 0}, 1);
      touch(TouchPhase::Ended, held);
      EXPECT_FALSE(animals[0]->acting());
      EXPECT_EQ(game->touched(), -1);
      wait(0.4f);
      EXPECT_EQ(animals[0]->getPosition(), animals[0]->getInitialPosition());
      // Short of the threshold: the animal slides back and nothing is judged.
      pull(game, 0, 100);
      wait(0.4f);
      EXPECT_EQ(animals[0]->getPosition(), animals[0]->getInitialPosition());
      EXPECT_EQ(game->touched(), -1);
      // A cancelled pull rolls back too.
      pull(game, 0, 260, true);
      wait(0.4f);
      EXPECT_EQ(animals[0]->getPosition(), animals[0]->getInitialPosition());
      // A wrong animal: the cross, then the same question again.
      pull(game, 1, 260);
      ASSERT_TRUE(waitFor([&] { return game->cross()->isVisible(); }));
      shot("wrong");
      ASSERT_TRUE(waitFor([&] { return game->inputEnabled(); }));
      EXPECT_EQ(game->answered(), 0);
      EXPECT_EQ(game->animals()[0], animals[0]);
      wait(0.4f);
      // Pause and carry on.
      press(game->pauseButtons()->getChildren().front()
                ? static_cast<engine::MenuItem*>(game->pauseButtons()->getChildren().front().get())
                : nullptr);
      auto* dialog = find<EWTAPauseLayer>(game);
      ASSERT_TRUE(dialog);
      ASSERT_TRUE(waitFor([&] { return !dialog->isEntering; }));
      shot("pause");
      Vec2 no = dialog->noItem()->getParent()->convertToWorldSpace(dialog->noItem()->getPosition());
      tap(no);
      EXPECT_FALSE(find<EWTAPauseLayer>(game));
      EXPECT_FALSE(game->isButtonBusy);
    }
    pull(game, 0, 260);
    ASSERT_TRUE(waitFor([&] { return game->circle()->isVisible(); })) << q;
    ASSERT_TRUE(waitFor([&] { return game->answered() == 1; })) << q;
    EXPECT_TRUE(game->card());
    if (q == 0) shot("right");
    expectStandingOnTheCard(game);
    if (q < ewta::kQuestions - 1) {
      ASSERT_TRUE(game->nextButton()->isVisible());
      EXPECT_FALSE(artOnScreen(game->animals()[0]).intersects(game->nextButton()->getBoundingBox())) << q;
      EXPECT_FALSE(game->retryButton()->isVisible());
      press(game->nextButton());
    }
  }
  EXPECT_EQ(asked.size(), 5u);
  EXPECT_FALSE(game->nextButton()->isVisible());
  EXPECT_FALSE(game->pauseButtons()->isVisible());
  for (auto* dot : game->dots()) EXPECT_TRUE(dot->isVisible());
  wait(0.4f);  // the found animal and its card have gone down below the end buttons
  shot("game_over");
  press(game->backButton());
  wait(0.7f);
  EXPECT_FALSE(EWTASoundManager::hasInstance());
  EXPECT_EQ(Director::instance().textureCache().count(), 0u);
  EXPECT_TRUE(EWTADataStore::instance()->getIsPlayBGMOn());
}

// Every animal at every place it hides at, as it peeks: a picture of each, and at the top edge its
// whole art (a face, or a whole bird) lies in the rows that show, so that the part that peeks is the
// part a child knows it by. At a side at least a third of the art shows, its front. The pictures go
// into contact sheets of nine animals each, a row an animal in the order of the catalogue: peeking at
// the top, at the left and at the right, and found, standing on its word card (a grey cell where the
// animal does not hide), with a list of the rows beside them, for anyone to look at.
TEST_P(Play, EveryAnimalShowsItselfWhereItPeeks) {
  auto& d = Director::instance();
  auto visible = d.getVisibleSize();
  _ewta_sa_AnimalDefineManager catalogue;
  auto artPixels = [&](_ewta_sa_AnimalSprite* a, Vec2 at) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({0, 0, 0, 255}, visible.width * 2, visible.height * 2));
    a->setPosition(at);
    scene->addChild(a);
    d.replaceScene(scene);
    step();
    d.drawScene();
    a->removeFromParent();
    auto image = device_->readPixels();
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
      if (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 30) ++lit;
    return lit;
  };
  // The parts of the screen a sheet shows, in points: the middle of the top edge, the middle of each
  // side, and the middle of the screen down to the card.
  const float W = visible.width, H = visible.height;
  const std::array<engine::Rect, 4> parts{
      engine::Rect{W / 2 - 190, H - 130, 380, 130}, engine::Rect{0, H / 2 - 120, 190, 240},
      engine::Rect{W - 190, H / 2 - 120, 190, 240}, engine::Rect{W / 2 - 150, H / 2 - 110, 300, 250}};
  constexpr float kSheetScale = 1.25f;
  constexpr int kGap = 6, kRows = 9;
  int rowHeight = 0, sheetWidth = kGap;
  for (const auto& part : parts) {
    rowHeight = std::max(rowHeight, int(part.size.height * kSheetScale));
    sheetWidth += int(part.size.width * kSheetScale) + kGap;
  }
  engine::Image sheet;
  std::string list;  // what each row of the sheet shows
  auto newSheet = [&] {
    sheet.width = sheetWidth, sheet.height = kGap + kRows * (rowHeight + kGap);
    sheet.rgba.assign(std::size_t(sheet.width) * sheet.height * 4, 255);
    list.clear();
  };
  const std::string frameName = std::to_string(frame_.width) + "x" + std::to_string(frame_.height);
  fs::create_directories(LUMEKO_CONTACT_DIR);
  auto sheetPath = [&](int key0) {
    return fs::path(LUMEKO_CONTACT_DIR) /
           ("EWTA_animals_" + frameName + "_" + std::to_string(key0 / kRows + 1));
  };

  for (int key = 0; key < catalogue.getAnimalNum(); ++key) {
    if (key % kRows == 0) newSheet();
    auto* def = catalogue.getAnimalDef(key);
    const int row = key % kRows, y = kGap + row * (rowHeight + kGap);
    std::array<bool, 4> shown{};
    std::vector<int> places;
    if (def->getIsUseTop()) places.push_back(ewta::kTop);
    if (def->getIsUseSide()) places.insert(places.end(), {ewta::kLeft, ewta::kRight});
    for (int place : places) {
      auto animal = catalogue.createAnimalByKey(key, place);
      ASSERT_TRUE(animal) << key;
      std::size_t whole = artPixels(animal.get(), {visible.width / 2, visible.height / 2});
      std::size_t peeking = artPixels(animal.get(), animal->getInitialPosition());
      ASSERT_GT(whole, 0u) << def->getAnimalName();
      double share = double(peeking) / double(whole);
      // The dolphin's one picture serves every place, its head in the corner that both show.
      bool topOnlyPicture =
          place == ewta::kTop && def->getTextureForTopFileName() != def->getTextureForSideFileName();
      EXPECT_GE(share, topOnlyPicture ? 0.85 : 0.33) << def->getAnimalName() << " at place " << place;
      if (topOnlyPicture) {  // and it fills those rows, or the frame's width, not a corner of them
        auto art = animal->artBox();
        auto frame = animal->getContentSize();
        float rows = frame.height / 2 - def->getDiffofTop().y;
        EXPECT_TRUE(art.size.height >= 0.8f * rows || art.size.width >= 0.8f * frame.width)
            << def->getAnimalName() << " is drawn " << art.size.width << " by " << art.size.height << " in "
            << rows << " rows";
      }
      // The picture a child sees: the animal peeking over the game's background.
      auto scene = engine::Scene::create();
      auto background = d.textureCache().addImage(EWTAUtil::image("ewta_sa_haikei.png"));
      auto bg = engine::Sprite::createWithTexture(background);
      bg->setPosition(visible.width / 2, visible.height / 2);
      scene->addChild(bg);
      animal->setPosition(animal->getInitialPosition());
      scene->addChild(animal);
      d.replaceScene(scene);
      step();
      auto peek = shot("peek_" + def->getAnimalName() + "_" + std::to_string(place));
      int x = kGap;
      for (int p = 0; p < place; ++p) x += int(parts[p].size.width * kSheetScale) + kGap;
      paste(sheet, cut(peek, parts[place], kSheetScale), x, y);
      shown[place] = true;
      // And found, standing on its word card in the middle: from the top where it hides there.
      if (place == (def->getIsUseTop() ? ewta::kTop : ewta::kLeft)) {
        animal->setPosition(animal->getCenterPosition());
        scene->addChild(catalogue.createAnimalEnglishName(key), 3);
        step();
        auto found = shot("found_" + def->getAnimalName() + "_" + std::to_string(place));
        x = kGap;
        for (int p = 0; p < 3; ++p) x += int(parts[p].size.width * kSheetScale) + kGap;
        paste(sheet, cut(found, parts[3], kSheetScale), x, y);
        shown[3] = true;
      }
    }
    int x = kGap;
    for (int p = 0; p < 4; ++p) {  // a place the animal does not hide at is a grey cell
      int w = int(parts[p].size.width * kSheetScale);
      if (!shown[p]) {
        engine::Image grey;
        grey.width = w, grey.height = rowHeight;
        grey.rgba.assign(std::size_t(w) * rowHeight * 4, 200);
        paste(sheet, grey, x, y);
      }
      x += w + kGap;
    }
    list += "row " + std::to_string(row + 1) + ": " + def->getAnimalName() + "\n";
    if (row == kRows - 1 || key == catalogue.getAnimalNum() - 1) {
      auto path = sheetPath(key);
      EXPECT_TRUE(engine::encodePng(sheet, path.string() + ".png"));
      std::ofstream(path.string() + ".txt") << list;
    }
  }
}

// The search scene cannot be built (its pause picture is gone from the pack): start leaves the title as
// it was, its sounds loaded again and its buttons live.
TEST_P(Play, StartWithoutTheSearchScenePicturesKeepsTheTitle) {
  fs::path dialog = root() / "Caches" / "apps_resource" / "EWTA" / "images" / "ewta_sa_dialog_back.png";
  ASSERT_TRUE(fs::exists(dialog));
  fs::path away = dialog;
  away += ".away";
  fs::rename(dialog, away);
  Director::instance().replaceScene(EWTATitleCreditLayer::sceneWith(true));
  auto* title = until<EWTATitleCreditLayer>();
  ASSERT_TRUE(title);
  ASSERT_TRUE(waitFor([&] { return !title->isEntering; }));
  press(title->startItem());
  wait(1.5f);
  fs::rename(away, dialog);
  EXPECT_EQ(until<EWTATitleCreditLayer>(), title);
  EXPECT_FALSE(title->isButtonBusy);
  EXPECT_TRUE(engine::Audio::instance().isEffectLoaded(EWTAUtil::sound("ewta_buttonclick.mp3")));
  EXPECT_FALSE(engine::missingAssets().empty());
  engine::clearMissingAssets();
  press(title->homeItem());  // and it still answers
  EXPECT_TRUE(title->isButtonBusy);
}

// After the last answer the end buttons stand across the middle: the found animal, whichever it is and
// wherever it hid, goes down with its card below them, whole on the screen. An end button whose screen
// cannot be built (its pictures gone from the pack) keeps the end as it was, with its theme playing
// again, and the other end button still answers.
TEST_P(Play, TheEndButtonsStandClearOfTheFoundAnimalAndAFailedLeavePlaysTheThemeAgain) {
  for (unsigned seed : {1u, 5u, 9u}) {
    engine::seedRandom(seed);
    Director::instance().replaceScene(EWTASearchAnimalLayer::scene());
    step();  // the scene before it goes
    auto* game = until<EWTASearchAnimalLayer>();
    ASSERT_TRUE(game);
    for (int q = 0; q < ewta::kQuestions; ++q) {
      answerRight(game, q);
      if (q + 1 < ewta::kQuestions) press(game->nextButton());
    }
    wait(0.4f);
    auto* found = game->animals()[0];
    auto art = artOnScreen(found);
    auto visible = Director::instance().getVisibleSize();
    expectButtonsApartAndInside({game->retryButton(), game->titleButton(), game->backButton()}, "end");
    for (auto* item : {game->retryButton(), game->titleButton(), game->backButton()}) {
      ASSERT_TRUE(item->isVisible());
      EXPECT_FALSE(art.intersects(item->getBoundingBox())) << found->getAnimalKey();
    }
    EXPECT_GE(art.minY(), 0);
    EXPECT_LE(art.maxY(), visible.height);
    expectStandingOnTheCard(game);
    EXPECT_GE(game->card()->getBoundingBox().minY(), 0);
  }
  shot("game_over_moved");

  auto* game = until<EWTASearchAnimalLayer>();
  auto& audio = engine::Audio::instance();
  ASSERT_TRUE(audio.isMusicPlaying());
  fs::path images = root() / "Caches" / "apps_resource" / "EWTA" / "images";
  for (auto [file, item] : {std::pair{"ewta_tc_title.png", game->titleButton()},
                            std::pair{"ewta_sa_dialog_back.png", game->retryButton()}}) {
    fs::path away = images / (std::string(file) + ".away");
    fs::rename(images / file, away);
    press(item);
    EXPECT_FALSE(audio.isMusicPlaying()) << file;  // stopped at the press
    wait(0.7f);
    fs::rename(away, images / file);
    EXPECT_EQ(until<EWTASearchAnimalLayer>(), game) << file;
    EXPECT_FALSE(game->isButtonBusy) << file;
    EXPECT_TRUE(audio.isMusicPlaying()) << file;
    EXPECT_TRUE(audio.isEffectLoaded(EWTAUtil::sound("ewta_buttonclick.mp3"))) << file;
    EXPECT_FALSE(engine::missingAssets().empty()) << file;
    engine::clearMissingAssets();
  }
  press(game->titleButton());  // with its pictures back the title opens
  EXPECT_TRUE(until<EWTATitleCreditLayer>());
}

INSTANTIATE_TEST_SUITE_P(Frames, Play, ::testing::Values(kPhone, kTallPhone, kTablet), [](const auto& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
