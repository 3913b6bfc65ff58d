// The first whole road, by touch alone: title, terms of use, tutorial, main menu, games shelf, the
// download of a word-card pack, a round of word cards listened to and won, the clear, and home.
#include "app/layers.hpp"
#include "engine/settings.hpp"
#include "play.hpp"

namespace {

using play::cardFor;
using play::Child;

class FirstRoad : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstRoad, FromTheTitleThroughAWonRoundOfWordCardsAndHome) {
  Child child(GetParam());
  ASSERT_TRUE(child.started());
  child.wait(3);  // the splash, then the title asks for the terms of use
  ASSERT_FALSE(child.state()["dialog"].is_null());
  child.answerDialog(1);  // "同意する"
  ASSERT_TRUE(child.waitFor("ECMTitleLayer"));
  ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
  ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
  // The first visit shows the tutorial: its button turns the pages and closes it.
  for (int page = 0; page < 8 && child.find("ecm_tutorial_btn_next.png"); ++page) {
    child.tap("ecm_tutorial_btn_next.png");
    child.wait(0.8);
  }
  EXPECT_FALSE(child.find("ecm_tutorial_btn_next.png"));
  ASSERT_TRUE(child.tap("ecm_menu_btn_games.png"));
  ASSERT_TRUE(child.waitFor("ECMGamesLayer"));
  child.wait(1);
  ASSERT_TRUE(child.scrollToAndTap("ecm_appicon_EEK0.png"));
  // The download dialog fetches the packs from the build's own pack folder and hands over to the game.
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20));
  child.wait(5);                                                   // the opening
  ASSERT_TRUE(child.tap("eek_tc_settei.png", {0, 180, 163, 65}));  // "あそぶ"
  ASSERT_TRUE(child.waitFor("EEKMainLayer"));
  for (int question = 0; question < 16; ++question) {
    child.forget();
    std::string card;
    for (double t = 0; t < 15 && card.empty(); t += 0.1) {
      child.wait(0.1);
      card = cardFor(child.lastHeard("_voice_"));
    }
    ASSERT_FALSE(card.empty()) << "no word was spoken for question " << question;
    ASSERT_TRUE(child.tap(card)) << card;
    child.wait(1.5);
  }
  child.wait(3);
  EXPECT_FALSE(child.lastHeard("clear").empty() && child.lastHeard("cheer").empty());
  auto& frame = child.harness().options();
  child.harness().tap({frame.frameWidth / 2.f, frame.frameHeight * 0.08f});  // any tap ends the dance
  child.wait(1);
  ASSERT_TRUE(child.tap("eek_ma_cleared.png", {803, 460, 50, 50}));  // home
  ASSERT_TRUE(child.waitFor("ECMGamesLayer", 10)) << "home is the shelf the game was started from";
  child.expectNothingMissing();
}

INSTANTIATE_TEST_SUITE_P(Frames, FirstRoad, ::testing::Values("720x1280", "1080x2400", "1536x2048"));

TEST(SecondLaunch, GoesFromTheTitleStraightToTheMenuAndEveryShelfOpensAndCloses) {
  auto dir = play::fs::temp_directory_path() / ("lumeko-play-second-" + std::to_string(::getpid()));
  play::fs::remove_all(dir);
  {
    Child first("720x1280", 7, dir);
    first.intoMenu();
  }
  Child child("720x1280", 8, dir);
  child.wait(3);
  EXPECT_TRUE(child.state()["dialog"].is_null()) << "the terms were agreed to on the first launch";
  ASSERT_TRUE(child.tap("ecm_title_btn_hajimeru.png"));
  ASSERT_TRUE(child.waitFor("ECMMenuLayer"));
  child.wait(1.5);
  EXPECT_FALSE(child.find("ecm_tutorial_btn_next.png")) << "the tutorial shows on the first visit only";
  struct Shelf {
    const char* button;
    const char* screen;
  };
  for (auto [button, screen] : {Shelf{"ecm_menu_btn_games.png", "ECMGamesLayer"},
                                Shelf{"ecm_menu_btn_readinglibrary.png", "ECMReadingLibraryLayer"},
                                Shelf{"ecm_menu_btn_exercise_01.png", "ECMExerciseLayer"}}) {
    ASSERT_TRUE(child.tap(button)) << button;
    ASSERT_TRUE(child.waitFor(screen)) << screen;
    child.wait(1.5);
    child.harness().shot((dir / (std::string(screen) + ".png")).string());
    ASSERT_TRUE(child.tap("_btn_close.png")) << screen;
    ASSERT_TRUE(child.waitFor("ECMMenuLayer")) << "back from " << screen;
    child.wait(1);
  }
  // No button leads to the monthly back-number menu; its scene code does.
  ASSERT_TRUE(child.harness().hooks().openScene(8));
  ASSERT_TRUE(child.waitFor("ECMTolvMenuLayer"));
  child.wait(1.5);
  child.harness().shot((dir / "ECMTolvMenuLayer.png").string());
  EXPECT_TRUE(child.find("ecm_qzmenu_btn_question.png"));
  child.expectNothingMissing();
  play::fs::remove_all(dir);
}

// The second and third launches change nothing but the start-up's count, which the app keeps as it goes.
TEST(ThirdLaunch, CountsEveryLaunchThoughNothingButTheStartUpChangedTheSettings) {
  auto dir = play::fs::temp_directory_path() / ("lumeko-play-third-" + std::to_string(::getpid()));
  play::fs::remove_all(dir);
  {
    Child first("720x1280", 7, dir);
    first.intoMenu();
  }
  for (int launch = 2; launch <= 3; ++launch) {
    Child child("720x1280", 7, dir);
    child.wait(3);
    EXPECT_EQ(engine::Settings::instance().getInt(VSplashLayer::kLaunchCountKey), launch);
  }
  play::fs::remove_all(dir);
}

TEST(BackKey, InAGameAsksAndLeavesForTheShelfWithNothingLeftRunning) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.harness().hooks().startContent("EEK0"));
  ASSERT_TRUE(child.waitFor("EEKTitleCreditLayer", 20));
  child.wait(5);
  ASSERT_TRUE(child.tap("eek_tc_settei.png", {0, 180, 163, 65}));
  ASSERT_TRUE(child.waitFor("EEKMainLayer"));
  child.wait(2);
  child.harness().back();
  child.look();
  ASSERT_FALSE(child.state()["dialog"].is_null()) << "the back key asks before it leaves a game";
  child.answerDialog(1);  // "いいえ": the game goes on
  child.wait(1);
  EXPECT_EQ(child.screen(), "EEKMainLayer");
  child.harness().back();
  child.look();
  ASSERT_FALSE(child.state()["dialog"].is_null());
  child.answerDialog(0);  // "はい"
  child.wait(3);
  EXPECT_NE(child.screen(), "EEKMainLayer");
  child.forget();
  child.wait(5);
  for (auto& sound : child.heard())
    EXPECT_EQ(sound.get<std::string>().find("eek_"), std::string::npos) << sound;
  child.expectNothingMissing();
}

// The back key in the middle of the search for an animal: "いいえ" keeps the question open, "はい" goes
// to the shelf, and no cry, name, mark or theme of the game is heard afterwards.
TEST(BackKey, DuringTheSearchAsksAndLeavesForTheShelfWithNothingLeftRunning) {
  Child child;
  child.intoMenu();
  ASSERT_TRUE(child.harness().hooks().startContent("EWTA"));
  ASSERT_TRUE(child.waitFor("EWTATitleCreditLayer", 20));
  child.wait(3);                                                     // the jingle and the title call
  ASSERT_TRUE(child.tap("ewta_tc_title.png", {148, 240, 163, 65}));  // "スタート"
  ASSERT_TRUE(child.waitFor("EWTASearchAnimalLayer"));
  child.wait(3);  // the asked cry, then the three animals peek
  ASSERT_FALSE(child.lastHeard("ewta_sa_animal_").empty()) << "a question was asked";
  child.harness().back();
  child.look();
  ASSERT_FALSE(child.state()["dialog"].is_null()) << "the back key asks before it leaves the search";
  child.answerDialog(1);  // "いいえ"
  child.wait(1);
  EXPECT_EQ(child.screen(), "EWTASearchAnimalLayer");
  EXPECT_TRUE(child.state()["dialog"].is_null());
  child.harness().back();
  child.look();
  ASSERT_FALSE(child.state()["dialog"].is_null());
  child.answerDialog(0);  // "はい"
  child.forget();
  child.wait(3);
  EXPECT_NE(child.screen(), "EWTASearchAnimalLayer");
  EXPECT_TRUE(child.waitFor("ECMMenuLayer"));
  child.wait(5);
  for (auto& sound : child.heard())
    EXPECT_EQ(sound.get<std::string>().find("ewta_"), std::string::npos) << sound;
  for (auto& sprite : child.state()["sprites"])
    EXPECT_EQ(sprite["file"].get<std::string>().find("ewta_"), std::string::npos) << sprite["file"];
  child.expectNothingMissing();
}

// A data folder given relative to where the app was started: packs come down and unpack into it.
TEST(RelativeDataFolder, DownloadsAndStartsAContent) {
  auto base = play::fs::temp_directory_path() / ("lumeko-relative-" + std::to_string(::getpid()));
  play::fs::create_directories(base);
  auto started = play::fs::current_path();
  play::fs::current_path(base);
  {
    Child child("720x1280", 7, "data");
    child.intoMenu();
    ASSERT_TRUE(child.harness().hooks().startContent("EWTA"));
    EXPECT_TRUE(child.waitFor("EWTATitleCreditLayer", 20));
    EXPECT_TRUE(play::fs::exists(base / "data/Caches/apps_resource/EWTA"));
  }
  play::fs::current_path(started);
  play::fs::remove_all(base);
}

}  // namespace
