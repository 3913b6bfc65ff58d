// Stories played by touch alone on a stepped clock over the built packs, from the entry scene through
// the title, the pages, the recording page, the analysis and the scoring show to the replay screen and
// back to the title; the way home while the microphone listens; and a failed analysis after a good one.
// Screens are kept as screenshots at a phone's and a tablet's landscape frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <filesystem>
#include <fstream>

#include "app/data_store.hpp"
#include "bridge/host_hooks.hpp"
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
#include "games/egr/mic_sprite.hpp"
#include "games/egr/story_screen.hpp"
#include "games/egr/title_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

struct Frame {
  int width, height;
  float designW, designH;
};
constexpr Frame kPhone{1280, 720, 568, 320};
constexpr Frame kTablet{2048, 1536, 480, 360};

fs::path root() {
  static fs::path dir = game_test::root("egr");
  return dir;
}

bool unpack(const std::string& code) {
  return game_test::unpack(root(), code);
}

using game_test::find;

// The recorder as the game sees it: whether talking is heard, and what was asked of it.
struct Recorder {
  bool talking = true;
  int starts = 0, stops = 0, ends = 0;
  bool listening() const { return starts > ends; }
};

class Play : public ::testing::TestWithParam<Frame> {
 protected:
  static void SetUpTestSuite() {
    transport_ = new bridge::TableTransport();
    transport_->set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                    [](auto) { return bridge::Reply{(root() / "Caches").string()}; });
    const char* N = bridge::kNoiseManager;
    transport_->set(N, "isTalking", "()Z", [](auto) { return bridge::Reply{recorder_.talking}; });
    transport_->set(N, "recordStart", "()V", [](auto) { return ++recorder_.starts, bridge::Reply{}; });
    transport_->set(N, "recordStop", "()V", [](auto) { return ++recorder_.stops, bridge::Reply{}; });
    transport_->set(N, "recordEnd", "()V", [](auto) { return ++recorder_.ends, bridge::Reply{}; });
    bridge::setTransport(transport_);
    packsReady_ = unpack("EGR");
    for (int p = 0; p < egr::kPatterns; ++p) packsReady_ = packsReady_ && unpack("EGR" + std::to_string(p));
  }
  static void TearDownTestSuite() {
    bridge::setTransport(nullptr);
    delete transport_;
    fs::remove_all(root());
  }
  void SetUp() override {
    ASSERT_TRUE(packsReady_) << "the greeting game's packs are built by tools/content/build.sh";
    frame_ = GetParam();
    Director::reset();
    device_ = engine::sdl::Device::offscreen(frame_.width, frame_.height);
    ASSERT_TRUE(device_);
    auto& d = Director::instance();
    d.setGraphicsDevice(device_.get());
    d.setFrameSize({float(frame_.width), float(frame_.height)});
    d.setDesignResolutionSize(frame_.designW, frame_.designH, engine::ResolutionPolicy::ShowAll);
    d.setContentScaleFactor(2);
    engine::clearMissingAssets();
    engine::seedRandom(2024);
    recorder_ = {};
    analysis_ = [](const std::string&, const std::string& out) {
      std::ofstream(out) << "rec.wav,57.250000\n";
      return 0;
    };
    bridge::hostHooks().tensionDetect = [](const std::string& wav, const std::string& out) {
      return analysis_(wav, out);
    };
    EGRDataStore::instance()->setIsPlayBGMOn(true);
    EGRDataStore::instance()->setIsSaitenOn(true);
  }
  void TearDown() override {
    EGRSoundManager::purgeInstance();
    Director::reset();
    bridge::hostHooks().tensionDetect = nullptr;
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
  void tap(Vec2 p) {
    auto& events = Director::instance().eventDispatcher();
    events.dispatchTouch(engine::TouchPhase::Began, 1, p);
    Director::instance().step(kStep);
    events.dispatchTouch(engine::TouchPhase::Ended, 1, p);
    Director::instance().step(kStep);
  }
  void tap(engine::Node* item) {
    ASSERT_NE(item, nullptr);
    tap(item->getPosition());
  }
  void shot(const std::string& name) {
    Director::instance().drawScene();
    fs::path dir =
        fs::path(LUMEKO_SHOTS_DIR) / (std::to_string(frame_.width) + "x" + std::to_string(frame_.height));
    fs::create_directories(dir);
    EXPECT_TRUE(engine::encodePng(device_->readPixels(), (dir / (name + ".png")).string()));
  }
  EGRTitleCreditLayer* openTitle(int pattern, bool skip) {
    auto& d = Director::instance();
    auto scene = EGRLoadingLayer::sceneWith(pattern, skip);
    if (d.getRunningScene())
      d.replaceScene(scene);
    else
      d.runWithScene(scene);
    d.step(kStep);
    auto* title = until<EGRTitleCreditLayer>();
    if (title) wait(skip ? 0.2f : 7.0f);
    return title;
  }
  // A story from its title item to its last page, the recording heard and analysed on the way.
  EGRMainLayer* playStory(EGRTitleCreditLayer* title, int item, bool shots) {
    tap(title->itemButton(item));
    auto* main = until<EGRMainLayer>(3);
    if (!main) return nullptr;
    wait(0.6f);
    std::string name = EGRUtil::getStoryName(main->story());
    if (shots) shot(name + "_page1");
    for (float t = 0; t < 20 && main->pageNo() < egr::kRecordingPage; t += kStep) wait(kStep);
    EXPECT_EQ(main->pageNo(), egr::kRecordingPage);
    wait(1.3f);
    EXPECT_TRUE(recorder_.listening());
    if (shots) shot(name + "_recording");
    return main;
  }

  static constexpr float kStep = 1.0f / 20;
  static inline bridge::TableTransport* transport_ = nullptr;
  static inline bool packsReady_ = false;
  static inline Recorder recorder_;
  static inline std::function<int(const std::string&, const std::string&)> analysis_;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Play, AStoryFromTheEntrySceneToItsScoreReplayAndTheTitle) {
  auto* title = openTitle(0, false);
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->isEntering);
  shot("title_hello");
  auto* main = playStory(title, 0, true);
  ASSERT_NE(main, nullptr);
  // Talking is heard on every tick: length + 1 ticks, one more to end, the meter and the analysis.
  wait(1.2f + 0.5f + 3.0f + 0.2f);
  shot("analysis");
  wait(1.0f);
  EXPECT_FALSE(recorder_.listening());
  EXPECT_EQ(main->score(), 57);
  for (float t = 0; t < 10 && main->pageNo() < egr::kPages; t += kStep) wait(kStep);
  EXPECT_EQ(main->pageNo(), egr::kPages);
  wait(3.0f + 1.0f + 3.0f + egr::saitenOf(57).reactionDelay() + 0.2f);
  shot("score");
  wait(3.2f);
  shot("ending");
  auto size = Director::instance().getVisibleSize();
  tap(Vec2{size.width / 2 + 3, size.height / 2 - 77});  // listen again
  wait(0.3f);
  shot("replay");
  tap(Vec2{size.width / 2 - 116, size.height / 2});
  wait(0.2f);
  tap(Vec2{29, 41});  // close
  auto* back = until<EGRTitleCreditLayer>(3);
  ASSERT_NE(back, nullptr);
  wait(0.3f);
  EXPECT_FALSE(back->isEntering) << "the title opens finished";
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying()) << "the scoring music ends with its show";
}

TEST_P(Play, EveryPatternsTitleAndStoriesOpenWithNothingMissing) {
  for (int p = 0; p < egr::kPatterns; ++p) {
    SCOPED_TRACE(EGRUtil::getPatternName(p));
    auto* title = openTitle(p, true);
    ASSERT_NE(title, nullptr);
    if (GetParam().width == kPhone.width) shot("title_" + EGRUtil::getPatternName(p));
    for (int i = 0; i < EGRUtil::storyCount(p); ++i) {
      auto* main = playStory(title, i, GetParam().width == kPhone.width && i == 0);
      ASSERT_NE(main, nullptr);
      // Home while the microphone listens ends the recording and leaves without an analysis.
      main->_btnHomeCallback(nullptr);
      EXPECT_FALSE(recorder_.listening());
      wait(0.7f);
      title = openTitle(p, true);
      ASSERT_NE(title, nullptr);
    }
  }
}

TEST_P(Play, LeavingAnyWayWhileListeningEndsTheRecording) {
  auto* title = openTitle(3, true);
  ASSERT_NE(title, nullptr);
  auto* main = playStory(title, 1, false);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(recorder_.listening());
  Director::instance().replaceScene(EGRTitleCreditLayer::sceneWith(3, true));
  wait(0.3f);
  EXPECT_FALSE(recorder_.listening()) << "the microphone stays on after the screen has gone";
}

// A try whose analysis fails after one that succeeded shows no voice, not the earlier try's score.
TEST_P(Play, AFailedAnalysisNeverShowsTheEarlierScore) {
  auto* title = openTitle(13, true);
  ASSERT_NE(title, nullptr);
  auto* main = playStory(title, 0, false);
  ASSERT_NE(main, nullptr);
  wait(8.0f);
  EXPECT_EQ(main->score(), 57);
  analysis_ = [](const std::string&, const std::string& out) {
    return fs::exists(out) ? 0 : -1;  // writes nothing: reads whatever an earlier try left
  };
  wait(25.0f);
  auto size = Director::instance().getVisibleSize();
  tap(Vec2{size.width / 2 + 3, size.height / 2 + 74});  // retry
  wait(1.0f);
  for (float t = 0; t < 30 && recorder_.starts < 2; t += kStep) wait(kStep);
  ASSERT_EQ(recorder_.starts, 2) << "retry records a new try";
  auto* again = until<EGRMainLayer>(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->score(), -1);
  wait(8.0f);
  EXPECT_LT(again->score(), 0) << "a failed analysis shows no voice";
  wait(12.0f);
  shot("no_voice");
}

INSTANTIATE_TEST_SUITE_P(Frames, Play, ::testing::Values(kPhone, kTablet), [](const auto& info) {
  return info.param.width == kPhone.width ? "Phone" : "Tablet";
});

}  // namespace
