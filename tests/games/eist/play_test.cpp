// Whole shows played by touch alone on a stepped clock, over the built packs: the title's opening,
// a perfect quiz and quizzes with mistakes to their result show and its audience, the pause dialog,
// the music setting, the parents' page and home, and a whole show of each of the other two categories. Each
// screen is drawn as a child sees it and kept as a screenshot, at a phone's and a tablet's frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/back_key.hpp"
#include "bridge/device_bridge_engine.hpp"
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
#include "games/eist/parents_page.hpp"
#include "games/eist/quiz_screen.hpp"
#include "games/eist/result_screen.hpp"
#include "games/eist/title_screen.hpp"

namespace fs = std::filesystem;
using engine::Director;
using engine::Vec2;

namespace {

struct Frame {
  int width, height;
  float designW, designH;
};
constexpr Frame kPhone{720, 1280, 320, 568};
constexpr Frame kTablet{1536, 2048, 360, 480};

fs::path root() {
  static fs::path dir = game_test::root("eist");
  return dir;
}

bool unpack(const std::string& code) {
  return game_test::unpack(root(), code);
}

using game_test::find;

class Show : public ::testing::TestWithParam<Frame> {
 protected:
  static void SetUpTestSuite() {
    transport_ = new bridge::TableTransport();
    transport_->set(bridge::kDeviceBridge, "getCachesDirectoryPath", "()Ljava/lang/String;",
                    [](auto) { return bridge::Reply{(root() / "Caches").string()}; });
    bridge::setTransport(transport_);
    packsReady_ = unpack("EIST") && unpack("EIST0") && unpack("EIST1") && unpack("EIST2");
  }
  static void TearDownTestSuite() {
    bridge::setTransport(nullptr);
    delete transport_;
    fs::remove_all(root());
  }
  void SetUp() override {
    ASSERT_TRUE(packsReady_) << "the quiz show's packs are built by tools/content/build.sh";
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
    engine::seedRandom(77);
    EISTDataStore::instance()->setIsPlayBGMOn(true);
  }
  void TearDown() override {
    EISTSoundManager::purgeInstance();
    Director::reset();
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
  }

  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) Director::instance().step(kStep);
  }
  bool until(const std::function<bool()>& done, float limit) {
    for (float t = 0; t < limit; t += kStep) {
      if (done()) return true;
      Director::instance().step(kStep);
    }
    return done();
  }
  template <class T>
  T* screen(float limit = 5) {
    T* found = nullptr;
    until(
        [&] {
          auto* scene = Director::instance().getRunningScene();
          if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return false;
          found = find<T>(scene);
          return found != nullptr;
        },
        limit);
    return found;
  }
  void tap(Vec2 p) {
    auto& e = Director::instance().eventDispatcher();
    e.dispatchTouch(engine::TouchPhase::Began, 1, p);
    Director::instance().step(kStep);
    e.dispatchTouch(engine::TouchPhase::Ended, 1, p);
    Director::instance().step(kStep);
  }
  Vec2 size() const {
    auto s = Director::instance().getVisibleSize();
    return {s.width, s.height};
  }
  Vec2 M() const { return size() / 2; }
  void shot(const std::string& name) {
    Director::instance().drawScene();
    fs::path dir =
        fs::path(LUMEKO_SHOTS_DIR) / (std::to_string(frame_.width) + "x" + std::to_string(frame_.height));
    fs::create_directories(dir);
    EXPECT_TRUE(engine::encodePng(device_->readPixels(), (dir / (name + ".png")).string()));
  }

  Vec2 startButton() const { return M() + Vec2{3.5f, -172.5f}; }
  Vec2 matchButton() const { return M() + Vec2{-78.5f, -210}; }
  Vec2 noMatchButton() const { return M() + Vec2{78.5f, -210}; }

  EISTTitleCreditLayer* openTitle(bool skip, int category = 0) {
    Director::instance().runWithScene(EISTLoadingLayer::sceneWith(category, skip));
    return screen<EISTTitleCreditLayer>();
  }
  // Plays the ten questions, answering wrongly those whose number is in `wrong`.
  void playQuiz(EISTMainLayer* quiz, const std::set<int>& wrong, bool shots = false) {
    for (int q = 0; q < 10; ++q) {
      SCOPED_TRACE("question " + std::to_string(q + 1));
      ASSERT_TRUE(until([&] { return quiz->questionIndex == q; }, 10));
      for (int i = 0; i < 30 && !quiz->isAnswerEnabled; ++i) {
        tap(q % 2 ? matchButton() : noMatchButton());  // under the cover until answering opens: nothing
        ASSERT_EQ(quiz->questionIndex, q);
      }
      ASSERT_TRUE(until([&] { return quiz->isAnswerEnabled; }, 12));
      EXPECT_EQ(quiz->questionIndex, q);
      EXPECT_EQ(
          quiz->answerVoicePath(),
          EISTUtil::categorySound(quiz->categoryCode,
                                  "Answer/" + quiz->questionItems()[q].voiceFile.substr(0, 18) + "_ans.mp3"));
      if (shots && q == 0) {
        wait(5.2f);  // the written word appears 5 s after answering opens
        EXPECT_TRUE(quiz->questionWordSprite()->isVisible());
        shot("quiz_question");
      }
      bool right = !wrong.count(q);
      bool pressMatch = quiz->isMatchQuestion == right;
      tap(pressMatch ? matchButton() : noMatchButton());
      EXPECT_FALSE(quiz->isAnswerEnabled);
      if (shots && q < 2) {
        wait(1.5f);
        shot(right ? "quiz_right" : "quiz_wrong");
      }
      tap(matchButton());  // a second answer does nothing
    }
  }

  static constexpr float kStep = 1.0f / 20;
  static inline bridge::TableTransport* transport_ = nullptr;
  static inline bool packsReady_ = false;
  Frame frame_{};
  std::unique_ptr<engine::sdl::Device> device_;
};

TEST_P(Show, APerfectQuizFromTheOpeningToAHighScoreAndBackToTheTitle) {
  auto* title = openTitle(false);
  ASSERT_NE(title, nullptr);
  wait(9);
  shot("title_opening");
  tap(startButton());  // the menu is still hidden: nothing
  EXPECT_FALSE(title->isButtonBusy);
  ASSERT_TRUE(until([&] { return !title->isEntering; }, 10));
  shot("title");
  tap(startButton());
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  playQuiz(quiz, {}, true);
  EXPECT_EQ(quiz->score(), 100);
  auto* result = screen<EISTClearLayer>(12);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->score, 100);
  wait(4);
  EXPECT_NE(result->confetti(), nullptr);
  shot("result_100");
  tap(M() + Vec2{3.5f, -2.5f});  // the menu comes 3.2 s later for a full score
  EXPECT_FALSE(result->isButtonBusy);
  ASSERT_TRUE(until([&] { return !result->isEntering; }, 10));
  EXPECT_TRUE(result->resultMenu()->isVisible());
  tap(M() + Vec2{3.5f, -2.5f});  // back to the title, without its opening
  title = screen<EISTTitleCreditLayer>(4);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isSkipOpening);
  EXPECT_FALSE(title->isEntering);
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
  EXPECT_EQ(engine::Audio::instance().musicVolume(), 1.0f);
}

TEST_P(Show, MistakesCostTenPointsEachAndTheAudienceFollowsTheBand) {
  struct Case {
    std::set<int> wrong;
    int score;
    const char* name;
  };
  const Case cases[] = {{{1, 4, 7}, 70, "result_70"},
                        {{0, 2, 3, 5, 8}, 50, "result_50"},
                        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, "result_0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Director::instance().runWithScene(EISTMainLayer::sceneWith(0));
    auto* quiz = screen<EISTMainLayer>(3);
    ASSERT_NE(quiz, nullptr);
    playQuiz(quiz, c.wrong, c.score == 50);
    EXPECT_EQ(quiz->score(), c.score);
    auto* result = screen<EISTClearLayer>(12);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->score, c.score);
    EXPECT_EQ(result->confetti() != nullptr, false);  // not before the score is shown
    wait(4);
    EXPECT_EQ(result->confetti() != nullptr, c.score >= 70);
    shot(c.name);
    ASSERT_TRUE(until([&] { return !result->isEntering; }, 8));
    Director::reset();
    SetUp();
  }
}

TEST_P(Show, CategoriesOneAndTwoPlayFromTheirOwnPacksFromTheTitleToTheResult) {
  for (int category : {1, 2}) {
    SCOPED_TRACE("category " + std::to_string(category));
    auto* title = openTitle(false, category);
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(until([&] { return !title->isEntering; }, 20));
    ASSERT_NE(title->subtitle(), nullptr);
    EXPECT_TRUE(title->subtitle()->isVisible());
    shot("title_category" + std::to_string(category));
    tap(startButton());
    auto* quiz = screen<EISTMainLayer>(3);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->categoryCode, category);
    std::string prefix = "eist_category" + std::to_string(category) + "_";
    for (const auto& item : quiz->questionItems()) EXPECT_EQ(item.voiceFile.rfind(prefix, 0), 0u);
    playQuiz(quiz, {3, 6});
    EXPECT_EQ(quiz->score(), 80);
    auto* result = screen<EISTClearLayer>(12);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->categoryCode, category);
    EXPECT_EQ(result->score, 80);
    ASSERT_TRUE(until([&] { return !result->isEntering; }, 12));
    EXPECT_EQ(engine::missingAssets(), std::vector<std::string>{});
    Director::reset();
    SetUp();
  }
}

TEST_P(Show, PauseDialogGoesOnOrReturnsToTheTitle) {
  Director::instance().runWithScene(EISTMainLayer::sceneWith(0));
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  ASSERT_TRUE(until([&] { return quiz->isAnswerEnabled; }, 12));
  tap({25, size().y - 25});
  ASSERT_NE(find<EISTPauseLayer>(quiz), nullptr);
  shot("pause");
  wait(10);  // paused: nothing moves on
  tap(matchButton());
  EXPECT_TRUE(quiz->isAnswerEnabled);
  tap(M() + Vec2{0, -50});  // no: go on
  EXPECT_EQ(find<EISTPauseLayer>(quiz), nullptr);
  tap(matchButton());
  EXPECT_FALSE(quiz->isAnswerEnabled);
  tap({25, size().y - 25});
  tap(M() + Vec2{0, 20});  // yes: the title, its opening skipped
  auto* title = screen<EISTTitleCreditLayer>(3);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->isSkipOpening);
}

TEST_P(Show, TheMusicSettingParentsPageAndHome) {
  auto* title = openTitle(true);
  ASSERT_NE(title, nullptr);
  wait(0.2f);
  EXPECT_FALSE(title->isEntering);
  tap({size().x - 32, 32});  // settings
  auto* dialog = find<EISTSettingDialogLayer>(title);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->bgmOffItem()->isVisible());
  shot("settings");
  tap(M() + Vec2{0, -20});
  EXPECT_FALSE(EISTDataStore::instance()->getIsPlayBGMOn());
  EXPECT_TRUE(dialog->bgmOnItem()->isVisible());
  tap(startButton() + Vec2{0, -40});  // under the dimming: nothing
  tap(M() + Vec2{121, 85});           // close
  EXPECT_EQ(find<EISTSettingDialogLayer>(title), nullptr);
  EXPECT_FALSE(title->isButtonBusy);

  tap({80, size().y - 19});  // the parents' page
  auto* page = screen<EISTOuchiLayer>(2);
  ASSERT_NE(page, nullptr);
  shot("parents");
  tap({20, size().y - 20});
  title = screen<EISTTitleCreditLayer>(2);
  ASSERT_NE(title, nullptr);
  wait(0.1f);

  tap(startButton());  // with the music off the quiz plays none
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  wait(2);
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
  tap({25, size().y - 25});
  tap(M() + Vec2{0, 20});
  title = screen<EISTTitleCreditLayer>(3);
  ASSERT_NE(title, nullptr);
  tap({32, 32});  // home
  wait(1);
  EXPECT_FALSE(EISTSoundManager::hasInstance());
  EXPECT_EQ(find<EISTTitleCreditLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(EISTDataStore::instance()->getIsPlayBGMOn());  // kept for the app's run
}

TEST_P(Show, TheBackKeyDuringAQuestionLeavesNothingRunning) {
  Director::instance().runWithScene(EISTMainLayer::sceneWith(0));
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  ASSERT_TRUE(until([&] { return quiz->isAnswerEnabled; }, 12));
  EXPECT_TRUE(engine::Audio::instance().isMusicPlaying());
  auto backKey = engine::make<VBackKeyDelegateObj>();
  auto* bridgeEngine = VLib::VDeviceBridgeEngine::sharedEngine();
  bridgeEngine->setBackKeyDelegate(backKey.get());
  bridgeEngine->deviceBackKeyCallback();
  backKey->dialogButtonCallback(VBackKeyDelegateObj::kDialogTag, 0);  // はい
  wait(6);                                                            // longer than the voice's repeat
  EXPECT_EQ(find<EISTMainLayer>(Director::instance().getRunningScene()), nullptr);
  EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());
  bridgeEngine->setBackKeyDelegate(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Frames, Show, ::testing::Values(kPhone, kTablet),
                         [](const auto& info) { return info.param.width == 720 ? "Phone" : "Tablet"; });

}  // namespace
