// Whole books read by touch alone on a stepped clock, over the built packs: every story from its doors
// to its stamp with swipes both ways, the settings dialog, the parents' page, the pause dialog, the
// way home, and the faults of the page body (a two-part narration across a turn, a drag before the
// first page has settled, a touch taken away mid-drag). Screens are kept as screenshots at a phone's
// and a tablet's frame, turned to landscape as the reader runs.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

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
#include "engine/texture.hpp"
#include "engine/zip.hpp"
#include "games/eps/book_frame.hpp"
#include "games/eps/page_body.hpp"
#include "games/eps/parents_page.hpp"
#include "games/eps/settings_dialog.hpp"
#include "games/eps/story_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

struct Frame {
  int width, height;
  float designW, designH;  // the reader's landscape design for a wide and a squarer screen
  Vec2 touchDiff;          // where the 480 by 320 book lies inside it
};
constexpr Frame kPhone{1280, 720, 568, 320, {44, 0}};
constexpr Frame kTablet{2048, 1536, 480, 360, {0, 20}};

fs::path root() {
  static fs::path dir = game_test::root("eps");
  return dir;
}

bool unpack(const std::string& code) {
  return game_test::unpack(root(), code);
}

using game_test::find;

class Read : public ::testing::TestWithParam<Frame> {
 protected:
  static void SetUpTestSuite() {
    transport_ = new bridge::TableTransport();
    transport_->set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                    [](auto) { return bridge::Reply{(root() / "Caches").string()}; });
    // The device measures a sound's length; here the engine's player does it from the same file.
    transport_->set(bridge::kDeviceBridge, "getSoundTime", "(Ljava/lang/String;)I", [](auto args) {
      std::string path(std::get<std::string_view>(args[0]));
      return bridge::Reply{int(engine::Audio::instance().lengthOf(path) * 1000)};
    });
    bridge::setTransport(transport_);
    packsReady_ = unpack("EPS");
    for (int code = 0; code < eps::kStories; ++code)
      packsReady_ = packsReady_ && unpack("EPS" + std::to_string(code));
  }
  static void TearDownTestSuite() {
    bridge::setTransport(nullptr);
    delete transport_;
    fs::remove_all(root());
  }
  void SetUp() override {
    ASSERT_TRUE(packsReady_) << "the reader's packs are built by tools/content/build.sh";
    frame_ = GetParam();
    Director::reset();
    device_ = engine::sdl::Device::offscreen(frame_.width, frame_.height);
    ASSERT_TRUE(device_);
    auto& d = Director::instance();
    d.setGraphicsDevice(device_.get());
    d.setFrameSize({float(frame_.width), float(frame_.height)});
    d.setDesignResolutionSize(frame_.designW, frame_.designH, engine::ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
    VDataStore::instance()->setTouchDiff(frame_.touchDiff);
    engine::clearMissingAssets();
    engine::seedRandom(2024);
    auto* s = EPSDataStore::instance();
    s->setIsPlayNAOn(true), s->setIsPlayBGMOn(true), s->setIsSubtitleOn(true);
  }
  void TearDown() override {
    EPSSoundManager::purgeInstance();
    Director::reset();
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
  }

  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) Director::instance().step(kStep);
  }
  template <class T>
  T* until(float limit = 10) {
    for (float t = 0; t < limit; t += kStep) {
      auto* scene = Director::instance().getRunningScene();
      if (scene && !dynamic_cast<engine::TransitionScene*>(scene))
        if (auto* screen = find<T>(scene)) return screen;
      Director::instance().step(kStep);
    }
    return nullptr;
  }
  void touch(engine::TouchPhase phase, Vec2 p) {
    Director::instance().eventDispatcher().dispatchTouch(phase, 1, p);
    Director::instance().step(kStep);
  }
  void tap(Vec2 p) {
    touch(engine::TouchPhase::Began, p);
    touch(engine::TouchPhase::Ended, p);
  }
  // A finger drawn across the page in small steps, from one x to another at the page's height.
  void swipe(float fromX, float toX) {
    float y = centre().y;
    touch(engine::TouchPhase::Began, {fromX, y});
    int steps = 8;
    for (int i = 1; i <= steps; ++i) touch(engine::TouchPhase::Moved, {fromX + (toX - fromX) * i / steps, y});
    touch(engine::TouchPhase::Ended, {toX, y});
  }
  Vec2 centre() const {
    auto s = Director::instance().getVisibleSize();
    return {s.width / 2, s.height / 2};
  }
  Vec2 book(float x, float y) const { return frame_.touchDiff + Vec2{x, y}; }  // a point of the book
  void shot(const std::string& name) {
    Director::instance().drawScene();
    fs::path dir =
        fs::path(LUMEKO_SHOTS_DIR) / (std::to_string(frame_.width) + "x" + std::to_string(frame_.height));
    fs::create_directories(dir);
    EXPECT_TRUE(engine::encodePng(device_->readPixels(), (dir / (name + ".png")).string()));
  }
  EPSMainLayer* open(int story, bool skipOpening) {
    auto& d = Director::instance();
    if (d.getRunningScene())
      d.replaceScene(EPSLoadingLayer::sceneWith(story, skipOpening));
    else
      d.runWithScene(EPSLoadingLayer::sceneWith(story, skipOpening));
    d.step(kStep);  // the entry scene takes the place of the story read before
    auto* main = until<EPSMainLayer>();
    if (main && !skipOpening) {
      wait(0.3f);
      if (story == 0) shot("opening_doors");
      // Doors, jingle, title narration, chime, then the buttons.
      wait(kOpening + EPSUtil::getStoryNameSoundTime(story));
    } else {
      wait(0.2f);
    }
    return main;
  }
  // Start, then each page: a swipe to the right that leaves it, a swipe to the left that turns it.
  void readThrough(EPSMainLayer* main, bool shots) {
    Vec2 c = centre();
    tap({c.x, c.y - 64});  // start
    wait(2.0f + 1.5f);     // the title page flips away and page 1 settles
    auto* body = main->body();
    for (int page = 1; page <= 8; ++page) {
      ASSERT_EQ(main->getCurrentPageNo(), page);
      if (shots) shot("story" + std::to_string(main->getStoryCode()) + "_page" + std::to_string(page));
      float rest = body->currentPage()->getPosition().x;
      swipe(book(240, 0).x, book(440, 0).x);
      EXPECT_FLOAT_EQ(body->currentPage()->getPosition().x, rest) << "a page never moves right";
      swipe(book(430, 0).x, book(40, 0).x);
      EXPECT_TRUE(body->isTurning()) << "page " << page;
      wait(0.6f + EPSBodyLayer::kSettle);
    }
    EXPECT_EQ(main->getCurrentPageNo(), 9);
  }

  static constexpr float kStep = 1.0f / 20;
  static constexpr float kOpening = 0.5f + 1.4f + 2.1f + 3.0f + 2.0f + 0.2f;
  static inline bridge::TableTransport* transport_ = nullptr;
  static inline bool packsReady_ = false;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Read, EveryBookFromItsDoorsToItsStamp) {
  for (int story = 0; story < eps::kStories; ++story) {
    SCOPED_TRACE(EPSUtil::getStoryName(story));
    auto* main = open(story, false);
    ASSERT_NE(main, nullptr);
    auto* frame = main->frame();
    ASSERT_FALSE(frame->isEntering);
    EXPECT_TRUE(frame->titleMenu()->isVisible());
    shot("story" + std::to_string(story) + "_title");
    readThrough(main, story == 0 || story == 18 || GetParam().width == kPhone.width);
    EXPECT_TRUE(frame->isEntering);  // the ending: pause and replay are ignored
    wait(6.0f);
    EXPECT_TRUE(frame->endMenu()->isVisible());
    EXPECT_FALSE(frame->playMenu()->isVisible());
    EXPECT_TRUE(frame->stamp()->isVisible());
    if (story == 0) shot("end_page");
    tap({centre().x, centre().y});  // back to the title, without the opening
    wait(0.6f);
    auto* again = until<EPSMainLayer>(3);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getIsSkipOpening());
    EXPECT_EQ(again->getStoryCode(), story);
  }
}

// A book that could not be read to its end is not opened: with a page picture gone (one in the middle,
// the closing one) or the frame's sheet that every button is cut from, the entry goes back to the shelf
// and records what was missing. With the picture back, the same book opens and shows its buttons; its
// parents' page, without the picture of its only button, is not opened either.
TEST_P(Read, ABookWithAPictureGoneGoesBackToTheShelf) {
  auto& d = Director::instance();
  auto shelf = [&] { return find<VSceneSwitchLayer>(d.getRunningScene()) != nullptr; };
  auto images = [](const std::string& pack) { return root() / "Caches" / "apps_resource" / pack / "images"; };
  const std::pair<std::string, std::string> gone[] = {
      {"EPS13", EPSUtil::pageImageFile(13, 2)},
      {"EPS13", EPSUtil::pageImageFile(13, eps::kClosingPage)},
      {"EPS", "eps_frame_item.png"}};
  for (const auto& [pack, name] : gone) {
    SCOPED_TRACE(name);
    fs::path file = images(pack) / name;
    ASSERT_TRUE(fs::exists(file));
    fs::rename(file, file.string() + ".away");
    if (d.getRunningScene())
      d.replaceScene(EPSLoadingLayer::sceneWith(13, false));
    else
      d.runWithScene(EPSLoadingLayer::sceneWith(13, false));
    bool back = false;
    for (float t = 0; t < 3 && !back; t += kStep) {
      d.step(kStep);
      back = shelf();
    }
    fs::rename(file.string() + ".away", file);
    EXPECT_TRUE(back);
    EXPECT_EQ(find<EPSMainLayer>(d.getRunningScene()), nullptr);
    auto missing = engine::missingAssets();
    EXPECT_TRUE(std::any_of(missing.begin(), missing.end(),
                            [&](const std::string& m) { return m.find(name) != std::string::npos; }));
    engine::clearMissingAssets();
  }
  auto* main = open(13, true);
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->frame()->titleMenu()->isVisible());
  EXPECT_FALSE(main->frame()->titleMenu()->getChildren().empty());

  // The parents' page without its close button is not opened: the title stays and answers again.
  fs::path close = images("EPS") / "eps_ouchi_btn_close.png";
  fs::rename(close, close.string() + ".away");
  Vec2 c = centre();
  tap({c.x - 140, c.y + 128});  // for parents
  wait(1);
  fs::rename(close.string() + ".away", close);
  EXPECT_EQ(until<EPSMainLayer>(1), main);
  EXPECT_EQ(find<EPSOuchiLayer>(d.getRunningScene()), nullptr);
  EXPECT_FALSE(main->frame()->isButtonBusy);
  engine::clearMissingAssets();
  tap({c.x - 140, c.y + 128});
  EXPECT_NE(until<EPSOuchiLayer>(2), nullptr);
}

TEST_P(Read, SettingsParentsPageAndHome) {
  auto* main = open(6, true);
  ASSERT_NE(main, nullptr);
  Vec2 c = centre();
  tap({c.x + 210, c.y - 130});  // settings
  auto* dialog = find<EPSSettingDialogLayer>(main);
  ASSERT_NE(dialog, nullptr);
  wait(0.1f);
  EXPECT_TRUE(main->frame()->isButtonBusy);
  EXPECT_TRUE(dialog->rowItem(0, false)->isVisible());  // narration on: its off item shows
  EXPECT_FALSE(dialog->rowItem(0, true)->isVisible());
  tap({c.x, c.y + 32});  // narration off
  EXPECT_FALSE(EPSDataStore::instance()->getIsPlayNAOn());
  EXPECT_TRUE(dialog->rowItem(0, true)->isVisible());
  tap({c.x, c.y - 88});  // subtitles off
  EXPECT_FALSE(EPSDataStore::instance()->getIsSubtitleOn());
  shot("settings");
  tap({c.x, c.y - 64 - 60});  // outside the rows: swallowed, the start button under it stays still
  EXPECT_EQ(main->getCurrentPageNo(), 0);
  tap({c.x + 110, c.y + 110});  // close
  EXPECT_EQ(find<EPSSettingDialogLayer>(main), nullptr);
  EXPECT_FALSE(main->frame()->isButtonBusy);

  // Subtitles off: the next page is built without its strip.
  tap({c.x, c.y - 64});
  wait(3.5f);
  EXPECT_TRUE(main->body()->currentPage()->getChildren().empty());
  shot("page_without_subtitle");

  // Home leaves the reader with every sound stopped and its sound manager gone.
  tap({c.x - 210, c.y - 130});  // pause
  auto* pause = find<EPSPauseLayer>(main);
  ASSERT_NE(pause, nullptr);
  wait(0.1f);
  EXPECT_FALSE(main->body()->isPageScrollEnabled());
  shot("pause");
  tap(c + Vec2{0, -42});  // no
  EXPECT_TRUE(main->body()->isPageScrollEnabled());
  EXPECT_FALSE(main->frame()->isButtonBusy);
  tap({c.x - 210, c.y - 130});
  wait(0.1f);
  tap(c + Vec2{0, 42});  // yes: the title page of the same story
  wait(0.6f);
  auto* title = until<EPSMainLayer>(3);
  ASSERT_NE(title, nullptr);
  EXPECT_NE(title, main);
  wait(0.2f);

  tap({c.x - 140, c.y + 128});  // for parents
  wait(0.1f);
  auto* parents = until<EPSOuchiLayer>(3);
  ASSERT_NE(parents, nullptr);
  wait(0.1f);
  shot("parents_page");
  tap({20, c.y * 2 - 20});
  wait(0.1f);
  auto* back = until<EPSMainLayer>(3);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->getIsSkipOpening());
  wait(0.2f);
  tap({c.x - 210, c.y - 130});  // home
  wait(1.1f);
  EXPECT_NE(find<VSceneSwitchLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(EPSSoundManager::hasInstance());
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
}

TEST_P(Read, ThePageBodyHoldsNoStaleNarrationDragOrTouch) {
  auto* main = open(18, true);  // "see": pages 1 and 2 are told in two parts
  ASSERT_NE(main, nullptr);
  auto* body = main->body();
  Vec2 c = centre();
  tap({c.x, c.y - 64});
  wait(1.0f + 1.5f + 0.2f);
  // Page 1 has arrived but not yet settled: no drag may take hold of it.
  touch(engine::TouchPhase::Began, {book(300, 0).x, c.y});
  EXPECT_FALSE(body->isTouching());
  touch(engine::TouchPhase::Ended, {book(300, 0).x, c.y});
  wait(0.5f);
  ASSERT_EQ(main->getCurrentPageNo(), 1);
  EXPECT_NE(body->getActionByTag(EPSBodyLayer::kNarrationChainTag), nullptr);  // part 2 is pending
  swipe(book(430, 0).x, book(40, 0).x);
  EXPECT_EQ(body->getActionByTag(EPSBodyLayer::kNarrationChainTag), nullptr);  // dropped with its page
  wait(0.6f + EPSBodyLayer::kSettle);
  ASSERT_EQ(main->getCurrentPageNo(), 2);

  // A touch the system takes away mid-drag lets the page go.
  ASSERT_FALSE(body->isTurning());
  ASSERT_FALSE(body->isTouching());
  touch(engine::TouchPhase::Began, {book(400, 0).x, c.y});
  touch(engine::TouchPhase::Moved, {book(350, 0).x, c.y});
  EXPECT_TRUE(body->isTouching());
  Director::instance().eventDispatcher().cancelAllTouches();
  wait(kStep);
  EXPECT_FALSE(body->isTouching());
  // The swipe finger is asked for when the page has been left alone.
  wait(EPSBodyLayer::kFingerWait + 0.2f);
  EXPECT_TRUE(main->frame()->swipeFinger()->isVisible());
  shot("swipe_finger");
}

INSTANTIATE_TEST_SUITE_P(Frames, Read, ::testing::Values(kPhone, kTablet), [](const auto& info) {
  return info.param.width == kPhone.width ? "phone" : "tablet";
});

// Narration must end before the next timed step: the title's before the opening's chime, and the last
// page's before its closing sound.
TEST(EpsNarration, TitlesAndLastPagesEndBeforeTheirTimedSounds) {
  ASSERT_TRUE(unpack("EPS0"));
  for (int code = 0; code < eps::kStories; ++code) {
    ASSERT_TRUE(unpack("EPS" + std::to_string(code)));
    auto dir = root() / "Caches" / "apps_resource" / ("EPS" + std::to_string(code)) / "sounds";
    double title = engine::Audio::instance().lengthOf((dir / EPSUtil::voiceFile(code, 0)).string());
    EXPECT_GT(title, 0) << code;
    EXPECT_LT(title, EPSUtil::getStoryNameSoundTime(code)) << EPSUtil::getStoryName(code);
    float closing = EPSUtil::getLastPageSoundTime(code);
    if (closing > 0 && EPSUtil::voiceCount(code, 8) == 1) {
      double last = engine::Audio::instance().lengthOf((dir / EPSUtil::voiceFile(code, 8)).string());
      EXPECT_LT(last, closing) << EPSUtil::getStoryName(code);
    }
  }
  fs::remove_all(root());
}

}  // namespace
