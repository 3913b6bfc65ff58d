// Whole games by touch alone in the real app, from the entry scene on: the opening, the settings
// panel and the parents' page, the three levels of free mode and a fixed level each played to the
// celebration with a wrong box tried first, the pause dialog, and home to the shelf. Any missing
// picture or sound fails; screens are kept at a phone's and a tablet's frame.
#include <filesystem>
#include <set>

#include "engine/audio.hpp"
#include "engine/log.hpp"
#include "games/epc/catalogue.hpp"
#include "games/epc/game.hpp"
#include "play/play.hpp"

namespace {

using play::Child;
using play::json;

// The picture of the box that holds a spoken answer "epc_na_item_<n>_<c>.mp3": "epc_item_<n>.png" in
// the cell of colour c.
struct Answer {
  std::string picture;
  json cell;
};
std::optional<Answer> answerFor(const std::string& voice) {
  int item = 0, colour = 0;
  auto file = voice.substr(voice.find_last_of('/') + 1);
  if (std::sscanf(file.c_str(), "epc_na_item_%d_%d.mp3", &item, &colour) != 2) return std::nullopt;
  auto r = epc::itemPictureCell(colour);
  return Answer{epc::itemPictureFile(item), {int(r.origin.x), int(r.origin.y), 95, 95}};
}

// The level shows in what the three boxes of a question share: level 1 one item in three colours,
// level 2 three items in one colour, level 3 three items in three colours.
void expectBoxesOfLevel(Child& child, int level, int question) {
  std::set<std::string> items;
  std::set<json> colours;
  int boxes = 0;
  for (auto& s : child.state()["sprites"]) {
    std::string file = s["file"];
    if (file.find("/epc_item_") == std::string::npos) continue;
    ++boxes;
    items.insert(file);
    colours.insert(s.value("cell", json()));
  }
  ASSERT_EQ(boxes, 3) << "question " << question;
  EXPECT_EQ(items.size(), level == 1 ? 1u : 3u) << "level " << level << ", question " << question;
  EXPECT_EQ(colours.size(), level == 2 ? 1u : 3u) << "level " << level << ", question " << question;
}

class Game : public ::testing::TestWithParam<const char*> {
 protected:
  // Every test is a visit of its own: the store of one that ended inside the game is not the next's.
  void SetUp() override { EPCDataStore::purgeInstance(); }

  void shot(Child& child, const std::string& name) {
    auto dir = play::fs::path(LUMEKO_SHOTS_DIR) / GetParam();
    play::fs::create_directories(dir);
    EXPECT_TRUE(child.harness().shot((dir / (name + ".png")).string()));
  }

  // Five questions of a level: each waits for the spoken answer, taps a wrong box once on the first
  // question, then the right box; ends on the celebration. The boxes show the level, and the five
  // answers differ in what the level asks for: the item, or at level 2 the colour.
  void playFive(Child& child, int level, const std::string& shotName) {
    ASSERT_TRUE(child.waitFor("EPCGameLayer"));
    std::set<std::string> answers;
    for (int question = 0; question < 5; ++question) {
      child.forget();
      std::optional<Answer> answer;
      for (double t = 0; t < 15 && !answer; t += 0.1) {
        child.wait(0.1);
        answer = answerFor(child.lastHeard("epc_na_item_"));
      }
      ASSERT_TRUE(answer) << "no answer was spoken for question " << question;
      expectBoxesOfLevel(child, level, question);
      answers.insert(level == 2 ? answer->cell.dump() : answer->picture);
      if (question == 0) {
        child.wait(4.5);  // the hint shows on the sign from six seconds
        if (!shotName.empty()) shot(child, shotName + "_question");
        for (auto& s : child.state()["sprites"]) {
          std::string file = s["file"];
          if (file.find("/epc_item_") != std::string::npos &&
              !(file.size() >= answer->picture.size() &&
                file.compare(file.size() - answer->picture.size(), answer->picture.size(), answer->picture) ==
                    0 &&
                s.value("cell", json()) == answer->cell)) {
            auto r = s["rect"];
            child.harness().tap(
                {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2});
            break;
          }
        }
        child.wait(9);
        EXPECT_FALSE(child.lastHeard("epc_se_07").empty()) << "a wrong box is heard as wrong";
        EXPECT_EQ(child.screen(), "EPCGameLayer");
      }
      child.forget();
      ASSERT_TRUE(child.tap(answer->picture, answer->cell, 3)) << answer->picture;
      // The show ends with the next question's lead-in, or with the celebration after the fifth.
      for (double t = 0;
           t < 16 && child.lastHeard("epc_na_odai_maeoki").empty() && child.screen() != "EPCClearLayer";
           t += 0.1) {
        child.wait(0.1);
        if (question == 0 && !shotName.empty() && t > 6.5 && t < 6.6) shot(child, shotName + "_right");
      }
      EXPECT_FALSE(child.lastHeard("epc_se_maru").empty()) << "question " << question;
    }
    EXPECT_EQ(answers.size(), 5u) << "level " << level;
    ASSERT_TRUE(child.waitFor("EPCClearLayer", 10));
    child.wait(7.5);  // the show, then the buttons answer
  }
};

TEST_P(Game, FreeModeThroughEveryLevelAndHome) {
  Child child(GetParam());
  ASSERT_TRUE(child.started());
  child.intoMenu();
  ASSERT_TRUE(child.tap("ecm_menu_btn_games.png"));
  ASSERT_TRUE(child.waitFor("ECMGamesLayer"));
  child.wait(1);
  ASSERT_TRUE(child.scrollToAndTap("ecm_appicon_EPC.png"));
  ASSERT_TRUE(child.waitFor("EPCTopLayer", 30));
  child.wait(1);
  shot(child, "top_opening");
  child.wait(4);
  EXPECT_FALSE(child.lastHeard("epc_na_sub_title").empty()) << "the opening ends with its second voice";
  shot(child, "top");

  // The settings panel: music off, then on again, then closed.
  ASSERT_TRUE(child.tap("epc_title.png", {321, 456, 49, 50}));
  child.wait(0.6);
  ASSERT_TRUE(child.find("epc_settings.png", {260, 45, 101, 32})) << "music on shows the lit ON lamp";
  shot(child, "settings");
  ASSERT_TRUE(child.tap("epc_settings.png", {260, 45, 101, 32}));
  EXPECT_TRUE(child.find("epc_settings.png", {361, 119, 101, 32})) << "the OFF lamp is lit";
  ASSERT_TRUE(child.tap("epc_settings.png", {361, 119, 101, 32}));
  EXPECT_TRUE(child.find("epc_settings.png", {260, 45, 101, 32}));
  ASSERT_TRUE(child.tap("epc_settings.png", {260, 0, 40, 40}));
  child.wait(0.6);
  EXPECT_FALSE(child.find("epc_settings.png"));

  // The parents' page and back to the finished top screen.
  ASSERT_TRUE(child.tap("epc_title.png", {164, 481, 148, 29}));
  ASSERT_TRUE(child.waitFor("EPCOuchiLayer"));
  child.wait(0.8);
  shot(child, "parents");
  // The page cannot be scrolled: its picture shows whole, on a tablet's 3:4 screen as on a phone's.
  bool pictured = false;
  for (auto& s : child.state()["sprites"])
    if (std::string file = s["file"];
        file.size() > 18 && file.substr(file.size() - 18) == "epc_ouchi_img1.png") {
      pictured = true;
      EXPECT_LE(s["rect"][1].get<float>() + s["rect"][3].get<float>(),
                float(child.harness().options().frameHeight) + 1);
    }
  EXPECT_TRUE(pictured);
  ASSERT_TRUE(child.tap("epc_ouchi_btn_close.png"));
  ASSERT_TRUE(child.waitFor("EPCTopLayer"));
  child.wait(1);

  // Each level from its button, back to the top screen from the celebration's return button.
  const json levelCells[] = {{0, 481, 82, 81}, {0, 562, 82, 82}, {0, 644, 82, 82}};
  for (int level = 0; level < 3; ++level) {
    ASSERT_TRUE(child.tap("epc_title.png", levelCells[level])) << "level " << level + 1;
    playFive(child, level + 1, "level" + std::to_string(level + 1));
    if (level == 0) shot(child, "clear");
    if (level < 2) {
      ASSERT_TRUE(child.tap("epc_clear.png", {780, 263, 163, 65}));
      ASSERT_TRUE(child.waitFor("EPCTopLayer"));
      child.wait(1.5);
    }
  }
  ASSERT_TRUE(child.tap("epc_title.png", {321, 406, 49, 50}));  // home
  ASSERT_TRUE(child.waitFor("ECMGamesLayer", 10)) << "home is the shelf the game was started from";
  child.expectNothingMissing();
}

TEST_P(Game, AFixedLevelWithPauseAgainAndHome) {
  Child child(GetParam(), 11);
  ASSERT_TRUE(child.started());
  child.intoMenu();
  ASSERT_TRUE(child.harness().hooks().startContent("EPC_2"));
  ASSERT_TRUE(child.waitFor("EPCTopLayer", 30));
  child.wait(5);
  EXPECT_FALSE(child.find("epc_title.png", {0, 562, 82, 82})) << "a fixed level has no level buttons";
  ASSERT_TRUE(child.tap("epc_title.png", {164, 540, 163, 65}));  // start
  ASSERT_TRUE(child.waitFor("EPCGameLayer"));
  child.wait(6);
  // Pause, go on, pause again and leave for the top screen, which is finished at once.
  ASSERT_TRUE(child.tap("epc_dialog_back.png", {-1, 230, 50, 50}));
  child.wait(0.5);
  shot(child, "pause");
  ASSERT_TRUE(child.tap("epc_dialog_back.png", {260, 136, 204, 68}));  // no
  child.wait(0.5);
  ASSERT_TRUE(child.tap("epc_dialog_back.png", {-1, 230, 50, 50}));
  child.wait(0.5);
  ASSERT_TRUE(child.tap("epc_dialog_back.png", {260, 0, 204, 68}));  // yes
  ASSERT_TRUE(child.waitFor("EPCTopLayer"));
  child.forget();
  child.wait(0.5);
  EXPECT_TRUE(child.lastHeard("epc_na_title").empty()) << "no second opening";
  ASSERT_TRUE(child.tap("epc_title.png", {164, 540, 163, 65}));
  playFive(child, 2, "");
  ASSERT_TRUE(child.tap("epc_clear.png", {564, 417, 163, 65}));  // again
  playFive(child, 2, "");
  ASSERT_TRUE(child.tap("epc_title.png", {321, 406, 49, 50}));  // home on the celebration
  ASSERT_TRUE(child.waitFor("ECMGamesLayer", 10));
  child.expectNothingMissing();
}

// A level whose question screen cannot be built (a picture of it gone) leaves the top screen as it was:
// it answers again and its opening jingle plays on, and once the picture is back the level starts.
TEST_P(Game, ALevelThatCannotStartLeavesTheTopScreenAndItsMusic) {
  Child child(GetParam());
  ASSERT_TRUE(child.started());
  child.intoMenu();
  ASSERT_TRUE(child.harness().hooks().startContent("EPC"));
  ASSERT_TRUE(child.waitFor("EPCTopLayer", 30));
  auto& audio = engine::Audio::instance();
  auto playing = [&] {
    auto music = audio.playingMusic();
    return music.size() >= 14 && music.compare(music.size() - 14, 14, "epc_bgm_01.mp3") == 0;
  };
  child.wait(4.8);  // the fade in and the opening: the buttons answer
  ASSERT_TRUE(playing()) << "the jingle plays into the finished top screen";
  auto images =
      play::fs::path(child.harness().options().dataDir) / "Caches" / "apps_resource" / "EPC" / "images";
  play::fs::rename(images / "epc_play1.png", images / "epc_play1.png.away");
  ASSERT_TRUE(child.tap("epc_title.png", {0, 481, 82, 81}));  // level 1
  child.wait(0.7);
  play::fs::rename(images / "epc_play1.png.away", images / "epc_play1.png");
  EXPECT_EQ(child.screen(), "EPCTopLayer");
  EXPECT_TRUE(playing()) << "the jingle is not cut by a leave that did not happen";
  engine::clearMissingAssets();
  ASSERT_TRUE(child.tap("epc_title.png", {0, 481, 82, 81}));
  EXPECT_TRUE(child.waitFor("EPCGameLayer", 3)) << "the top screen answers again";
  EXPECT_FALSE(playing());
}

INSTANTIATE_TEST_SUITE_P(Frames, Game, ::testing::Values("720x1280", "1536x2048"));

}  // namespace
