// Whole shows played by touch alone on a stepped clock, over the built packs: the title's opening,
// a perfect quiz and quizzes with mistakes to their result show and its audience, the pause dialog,
// the music setting, the parents' page and home, and a whole show of each of the other two categories. Each
// screen is drawn as a child sees it and kept as a screenshot, at a phone's and a tablet's frame.
#include <gtest/gtest.h>
#include "../kit/pack_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/back_key.hpp"
#include "app/scene_switch.hpp"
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
#include "games/kit/base_layer.hpp"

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

  // The pixels of the frame under a rectangle of the screen, given by its top left corner in points.
  std::vector<std::uint8_t> pixelsUnder(Vec2 topLeft, engine::Size size) {
    Director::instance().drawScene();
    auto image = device_->readPixels();
    auto view = Director::instance().viewTransform();
    Vec2 a = view.apply(topLeft), b = view.apply(topLeft + Vec2{size.width, -size.height});
    std::vector<std::uint8_t> out;
    for (int y = int(std::min(a.y, b.y)); y < int(std::max(a.y, b.y)); ++y)
      for (int x = int(std::min(a.x, b.x)); x < int(std::max(a.x, b.x)); ++x) {
        const auto* p = &image.rgba[(std::size_t(y) * image.width + x) * 4];
        out.insert(out.end(), p, p + 3);
      }
    return out;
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
    ASSERT_NE(title->subtitleSprite(), nullptr);
    EXPECT_TRUE(title->subtitleSprite()->isVisible());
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

// With pictures of the show's pack gone, every screen plays on without them: the title's opening and
// its return from the parents' page, a whole quiz and the result show.
TEST_P(Show, MissingPicturesLeaveTheShowPlaying) {
  game_test::PutAside away(root() / "Caches" / "apps_resource" / "EIST" / "images");
  for (const char* file :
       {"eist_haikei_01.png", "eist_haikei_02.png", "eist_haikei_03.png", "eist_mike.png",
        "eist_spotlight_sita.png", "eist_lumeko_opning.png", "eist_curtain.png", "eist_audience_middle.png",
        "eist_lumeko_play.png", "eist_right_wrong.png", "eist_next_question.png", "eist_mondai.png",
        "eist_keijiban.png", "eist_lumeko_score.png", "eist_haikei_04.png"})
    ASSERT_TRUE(away.add(file)) << file;
  auto* title = openTitle(false);
  ASSERT_NE(title, nullptr) << "the title is built without them";
  ASSERT_TRUE(until([&] { return !title->isEntering; }, 20)) << "and its opening plays through";
  tap({80, size().y - 19});
  ASSERT_NE(screen<EISTOuchiLayer>(2), nullptr);
  wait(0.3f);
  tap({20, size().y - 20});  // closing the parents' page opens the title finished at once
  title = screen<EISTTitleCreditLayer>(2);
  ASSERT_NE(title, nullptr);
  wait(0.1f);
  EXPECT_FALSE(title->isEntering);
  tap(startButton());
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  playQuiz(quiz, {3});
  auto* result = screen<EISTClearLayer>(15);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->score, 90);
  ASSERT_TRUE(until([&] { return !result->isEntering; }, 15));
  EXPECT_FALSE(engine::missingAssets().empty()) << "what was missing is recorded";
}

// Each score picture, placed off the centre by its score's offset, shows its score in the middle of
// the screen: the ink of every cell is centred on the point that the offset brings to the centre.
TEST(ScoreSheet, EveryScoreLandsInTheMiddle) {
  fs::path zip = fs::path(LUMEKO_SOURCE_DIR) / "build" / "packs" / "EIST.zip";
  std::ifstream in(zip, std::ios::binary);
  ASSERT_TRUE(in) << "the quiz show's packs are built by tools/content/build.sh";
  auto reader = engine::ZipReader::open(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(reader);
  auto bytes = reader->read("EIST/images/eist_score.png");
  ASSERT_TRUE(bytes);
  auto sheet = engine::decodeImage(*bytes);
  ASSERT_TRUE(sheet);
  const float scale = float(sheet->width) / 579;  // drawn at the packs' content scale
  for (int score = 0; score <= 100; score += 10) {
    SCOPED_TRACE("score " + std::to_string(score));
    auto [cell, offset] = eist::scoreCell(score);
    int left = sheet->width, right = -1;
    for (int y = int(cell.origin.y * scale); y < int((cell.origin.y + cell.size.height) * scale); ++y)
      for (int x = int(cell.origin.x * scale); x < int((cell.origin.x + cell.size.width) * scale); ++x)
        if (sheet->alphaAt(x, y) > 0) left = std::min(left, x), right = std::max(right, x);
    ASSERT_LE(left, right) << "the cell shows something";
    float inkCentre = (float(left + right + 1) / 2) / scale - cell.origin.x;
    EXPECT_NEAR(inkCentre - cell.size.width / 2 + offset, 0, 3) << "points off the screen's centre";
  }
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

// The pause dialog's yes ends the quiz at once: no later step of it replaces the scene again, not
// even the result show that was due a moment after the pause. The tenth answer's wait of 6.4 s and the
// result's of 0.8 s bring the result show 7.2 s after the answer; the yes comes 7.1 s after it, and its
// own return to the title waits 0.2 s, so a quiz still running after the yes would open the result.
TEST_P(Show, AReturnFromThePauseJustBeforeTheResultEndsOnTheTitle) {
  Director::instance().runWithScene(EISTMainLayer::sceneWith(0));
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  playQuiz(quiz, {});
  ASSERT_EQ(quiz->questionIndex, 9);
  // The tenth answer was three steps ago; the pause opens at the end of its tap's first step.
  constexpr int kStepsToThePause = int((7.1f - 0.15f - kStep) / kStep + 0.5f);
  for (int i = 0; i < kStepsToThePause; ++i) Director::instance().step(kStep);
  ASSERT_EQ(find<EISTClearLayer>(Director::instance().getRunningScene()), nullptr);
  tap({25, size().y - 25});
  ASSERT_NE(find<EISTPauseLayer>(quiz), nullptr);
  tap(M() + Vec2{0, 20});  // yes
  ASSERT_NE(screen<EISTTitleCreditLayer>(3), nullptr);
  wait(3);
  auto* running = Director::instance().getRunningScene();
  EXPECT_NE(find<EISTTitleCreditLayer>(running), nullptr);
  EXPECT_EQ(find<EISTClearLayer>(running), nullptr);
}

// The right answer's sparkle plays over the question board, then leaves it as it was: once the
// sparkle ends, the board's number shows again, pixel for pixel as before the answer.
TEST_P(Show, TheRightAnswersSparkleLeavesTheQuestionNumberInSight) {
  Director::instance().runWithScene(EISTMainLayer::sceneWith(0));
  auto* quiz = screen<EISTMainLayer>(3);
  ASSERT_NE(quiz, nullptr);
  ASSERT_TRUE(until([&] { return quiz->isAnswerEnabled; }, 12));
  const Vec2 number = M() + Vec2{90, -66};  // the number's cell on the board, 48 x 40
  const engine::Size cell{48, 40};
  auto before = pixelsUnder(number, cell);
  tap(quiz->isMatchQuestion ? matchButton() : noMatchButton());
  wait(1);  // the sparkle runs from 1 s to 3 s after the answer, its pictures passing over the board
  bool covered = false;
  for (int i = 0; i < 40; ++i, Director::instance().step(kStep))
    covered |= pixelsUnder(number, cell) != before;
  EXPECT_TRUE(covered) << "the sparkle passes over the board";
  wait(0.6f);
  EXPECT_EQ(pixelsUnder(number, cell), before) << "the number is in sight again";
  shot("quiz_after_sparkle");
}

// Without the buttons' sheet no screen of the show has anything to press: none is shown, and the
// child goes back to the shelf, whether every common picture is gone or only that sheet.
TEST_P(Show, WithoutItsCommonPicturesTheShowGoesBackToTheShelf) {
  const fs::path images = root() / "Caches" / "apps_resource" / "EIST" / "images";
  std::vector<std::string> everything;
  for (const auto& entry : fs::directory_iterator(images)) everything.push_back(entry.path().filename());
  struct Case {
    const char* name;
    std::vector<std::string> files;
    bool parentsPage;  // its close button is left
  };
  const Case cases[] = {{"every common picture", everything, false},
                        {"the buttons' sheet", {"eist_botten.png"}, true}};
  auto shelf = [] { return find<VSceneSwitchLayer>(Director::instance().getRunningScene()) != nullptr; };
  for (const auto& [name, files, parentsPage] : cases) {
    SCOPED_TRACE(name);
    {
      game_test::PutAside away(images);
      for (const auto& file : files) ASSERT_TRUE(away.add(file)) << file;
      Director::instance().textureCache().removeAllTextures();
      Director::instance().runWithScene(EISTLoadingLayer::sceneWith(0, false));
      EXPECT_TRUE(until(shelf, 2));
      EXPECT_FALSE(kit::holdsScreen(EISTMainLayer::sceneWith(0).get()));
      EXPECT_FALSE(kit::holdsScreen(EISTClearLayer::sceneWith(0, 100).get()));
      EXPECT_EQ(kit::holdsScreen(EISTOuchiLayer::sceneWith(0).get()), parentsPage);
      EXPECT_FALSE(engine::missingAssets().empty());
    }
    Director::reset();
    SetUp();
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, Show, ::testing::Values(kPhone, kTablet),
                         [](const auto& info) { return info.param.width == 720 ? "Phone" : "Tablet"; });

}  // namespace
