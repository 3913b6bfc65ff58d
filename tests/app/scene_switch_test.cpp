// The scene switch and the data store it reads: the content-code table, the previous-shelf rule, the
// waits, and the game list as it is filtered and numbered.
#include <filesystem>

#include "app/app_common_util.hpp"
#include "app/back_key.hpp"
#include "app/data_store.hpp"
#include "app/debug_start_layer.hpp"
#include "app/scene_switch.hpp"
#include "app_fixture.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/plist.hpp"

namespace fs = std::filesystem;
using app::ContentLaunch;
using F = ContentLaunch::Family;

namespace {

// Builds a complete game list row. The availability is passed as an engine value so that a test
// can store it as a number, a string or a boolean. The parent code is the first three characters
// of the code, and the second category is 9 in every row, which the category lookup relies on.
engine::ValueMap entry(const std::string& code, engine::Value available, int policy = 3, int category = 1) {
  return {{"game_code", "10"},
          {"game_code_parent", code.substr(0, 3)},
          {"u_game_name", code},
          {"j_title", "タイトル " + code},
          {"detail", ""},
          {"policy", policy},
          {"category_1", category},
          {"category_2", 9},
          {"and_available", available},
          {"and_is_new", 0}};
}

}  // namespace

// Seventeen codes are named one by one, so the three numbered prefixes must supply the other 45.
// Probing up to 29 makes a range that grew too long raise the count as well.
TEST(ContentCodes, TheTableHasSixtyTwoCodesAndNothingElse) {
  int count = 0;
  for (const char* prefix : {"EEK", "EGR", "EPS"})
    for (int n = 0; n < 30; ++n) count += app::contentLaunchFor(prefix + std::to_string(n)).has_value();
  for (const char* code :
       {"EHMB", "EHMB_1TO10", "EHMB_1TO20", "EIST0", "EPC", "EPC_EXERCISE", "EPC_1", "EPC_2", "EPC_3", "ETA",
        "ETA_BIG1", "ETA_BIG2", "ETA_BIG3", "ETA_SMALL1", "ETA_SMALL2", "ETA_SMALL3", "EWTA"})
    count += app::contentLaunchFor(code).has_value();
  EXPECT_EQ(count, 62);

  // The rows without a value are near misses: lower case, a leading zero, a sign, a trailing
  // space, a bare prefix or a number one past the end. A code must match in full, since "EEK3 "
  // must not start what "EEK3" does.
  const std::pair<const char*, std::optional<ContentLaunch>> rows[] = {
      {"EEK11", ContentLaunch{F::EEK, 11, false}},
      {"EGR13", ContentLaunch{F::EGR, 13, false}},
      {"EPS18", ContentLaunch{F::EPS, 18, false}},
      {"EHMB", ContentLaunch{F::EHMB, 100, false}},
      {"EHMB_1TO20", ContentLaunch{F::EHMB, 2, false}},
      {"EPC", ContentLaunch{F::EPCFree, 1, true}},
      {"EPC_1", ContentLaunch{F::EPC, 1, false}},
      {"EPC_EXERCISE", ContentLaunch{F::EPC, 2, false}},
      {"ETA_SMALL3", ContentLaunch{F::ETA, 6, false}},
      {"EWTA", ContentLaunch{F::EWTA, 0, false}},
      {"eek3", std::nullopt},
      {"EEK12", std::nullopt},
      {"EEK03", std::nullopt},
      {"EEK", std::nullopt},
      {"EEK-1", std::nullopt},
      {"EIST1", std::nullopt},
      {"Epc", std::nullopt},
      {"", std::nullopt},
      {"EEK3 ", std::nullopt},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(app::contentLaunchFor(code), expected) << code;
}

// Availability means equal to one, not merely non-zero: 1, "1" and true are kept, while 0 and 2
// are dropped. Numbering happens after the filter, so EEK4, fifth in the file, gets number 2.
TEST_F(AppTest, GameListKeepsAvailableEntriesNumberedInOrder) {
  engine::ValueVector list = {entry("EEK0", 1), entry("EEK1", "1"), entry("EEK2", 0), entry("EEK3", 2),
                              entry("EEK4", true)};
  // A number already present in the file must be overwritten; EEK0 is expected to end up with 0,
  // not 55.
  list[0].map()->emplace("kanri_no", 55);
  fs::create_directories(resources() + "/plists");
  ASSERT_TRUE(engine::plist::writeVector(list, resources() + "/plists/game_list.plist"));
  auto& kept = VDataStore::instance()->gameList;
  ASSERT_EQ(kept.size(), 3u);
  const char* names[] = {"EEK0", "EEK1", "EEK4"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kept[i].asValueMap().at("u_game_name").asString(), names[i]);
    EXPECT_EQ(kept[i].asValueMap().at("kanri_no").asInt(), i);
  }
  EXPECT_EQ(VAppCommonUtil::getGameInfoVMapWithKanriNo(2).at("u_game_name").asString(), "EEK4");
  EXPECT_TRUE(VAppCommonUtil::getGameInfoVMapWithKanriNo(3).empty());
  // The first category is 1 in these rows, so finding all three under 9 shows that the second
  // category is searched too.
  EXPECT_EQ(VAppCommonUtil::getGameInfoVVectorWithCategoryNum(9).size(), 3u);
  EXPECT_EQ(VAppCommonUtil::getGameCategoryWithUGameName(""), -1);
}

// Code 7 is not a screen of its own: the switch replaces it with a code chosen from the previous
// menu, and the layer then reports the replaced code. Values without a shelf, here 0 and 5, fall
// back to screen 3.
TEST_F(AppTest, PreviousShelfRuleAndTheShellWaits) {
  for (int code : {3, 4, 5, 6, 8})
    app::screens().scenes[code] = [code] { return namedScene("screen" + std::to_string(code)); };
  const std::pair<int, int> rows[] = {{1, 4}, {2, 5}, {3, 6}, {4, 8}, {0, 3}, {5, 3}};
  for (auto [previous, opened] : rows) {
    VDataStore::instance()->setPreviousMenu(previous);
    // Being in mode 3 already selects the short wait: the switch is still showing at 0.05 s and
    // has opened the screen by 0.15 s.
    VDataStore::instance()->currentResolutionMode = 3;
    auto scene = VSceneSwitchLayer::sceneWithSwitch(7);
    auto* layer = dynamic_cast<VSceneSwitchLayer*>(scene->getChildren().front().get());
    engine::Director::instance().replaceScene(scene);
    run(0.05f);
    EXPECT_EQ(runningScreen(), "VSceneSwitchLayer");
    run(0.1f);
    EXPECT_EQ(runningScreen(), "screen" + std::to_string(opened)) << previous;
    EXPECT_EQ(layer->getSceneCode(), opened);
  }
  // From a game's mode the shell's mode comes back first, then 0.3 s more.
  VAppCommonUtil::setReso(8);
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch(3));
  // Long enough for the mode to have changed back but short of the full 0.4 s, so the two steps
  // are seen apart. The next 0.15 s goes past the end of the wait.
  run(0.35f);
  EXPECT_EQ(runningScreen(), "VSceneSwitchLayer");
  EXPECT_EQ(VDataStore::instance()->currentResolutionMode, 3);
  run(0.15f);
  EXPECT_EQ(runningScreen(), "screen3");
  // A code with no screen leaves the empty switch.
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch(42));
  // Longer than either wait, so the switch still showing is the final result and not a delay.
  run(0.5f);
  EXPECT_EQ(runningScreen(), "VSceneSwitchLayer");
}

// Content goes through two stages: its mode is set by 0.15 s, and the loading scene opens between
// 0.55 s and 0.65 s. The mode comes from the policy of the listed entry, the scene from the
// loading function of the content's family.
TEST_F(AppTest, ContentStartsItsLoadingSceneInItsModeWithTheBackKeyCurrent) {
  fs::create_directories(resources() + "/plists");
  // EPC_2 is listed twice with different policies to show which one wins: mode 7 from the first,
  // not 3 from the second.
  ASSERT_TRUE(engine::plist::writeVector(
      {entry("EPC_2", 1, 7), entry("EPC_2", 1, 3), entry("EGR4", 1, 8), entry("NOPE", 1, 8)},
      resources() + "/plists/game_list.plist"));
  std::vector<std::string> opened;
  // Records its arguments before returning a scene, so the test can tell both when it was called
  // and with what: "EPC 0 2" is not free, level 2.
  app::screens().loading.epc = [&](bool free, int level) {
    opened.push_back("EPC " + std::to_string(free) + " " + std::to_string(level));
    return namedScene("epc");
  };
  auto* device = VLib::VDeviceBridgeEngine::sharedEngine();
  setFrame(720, 1280);
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch("EPC_2"));
  run(0.15f);
  EXPECT_EQ(VDataStore::instance()->currentResolutionMode, 7);  // the first entry of that name
  run(0.4f);
  EXPECT_TRUE(opened.empty());
  run(0.1f);
  EXPECT_EQ(opened, std::vector<std::string>{"EPC 0 2"});
  EXPECT_EQ(runningScreen(), "epc");
  EXPECT_EQ(device->getBackKeyDelegate(), VDataStore::instance()->backKeyObject.get());

  // Listed but without a loading scene: the empty switch stays, with the in-game back key current.
  device->setIsHandleBackKeyForAppExit(true);
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch("NOPE"));
  run(0.8f);
  EXPECT_EQ(runningScreen(), "VSceneSwitchLayer");
  EXPECT_NE(device->getBackKeyDelegate(), nullptr);
  // Not listed at all: nothing changes, not even the mode.
  engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch("EGR5"));
  run(0.1f);
  int mode = VDataStore::instance()->currentResolutionMode;
  run(0.7f);
  EXPECT_EQ(VDataStore::instance()->currentResolutionMode, mode);
  // The previous switch ended with a delegate set, so null here shows that it does not outlive
  // that scene when the next content is not listed.
  EXPECT_EQ(device->getBackKeyDelegate(), nullptr);
}

// Rows follow the game list, so row 1 is EEK1. The first tap marks the chooser as touched, and a
// later one must not replace the choice already made.
TEST_F(AppTest, DebugChooserListsTheGamesAndTakesOnlyTheFirstTap) {
  fs::create_directories(resources() + "/plists");
  ASSERT_TRUE(engine::plist::writeVector({entry("EEK0", 1), entry("EEK1", 1)},
                                         resources() + "/plists/game_list.plist"));
  auto scene = VDebugStartLayer::scene();
  auto* chooser = dynamic_cast<VDebugStartLayer*>(scene->getChildren().front().get());
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->numberOfCells(nullptr), 2);
  EXPECT_EQ(VDebugStartLayer::getAppNameWithIndex(1), "タイトル EEK1");
  auto cell0 = chooser->cellAtIndex(nullptr, 0), cell1 = chooser->cellAtIndex(nullptr, 1);
  EXPECT_EQ(cell0->getChildren().front()->getColor(), VDebugStartLayer::kEvenRow);
  EXPECT_EQ(cell1->getChildren().front()->getColor(), VDebugStartLayer::kOddRow);
  engine::Director::instance().runWithScene(scene);
  run(0.02f);
  // Taps as a finger gives them: on the second row (rows fill from the top, 100 points each), then on
  // the first.
  auto& director = engine::Director::instance();
  // Aims at the middle of a row, measured down from the top of the visible area: row 0 is 50
  // points below the top and row 1 is 150. Both phases use the same point and touch id, which
  // makes it a tap and not a drag.
  auto tap = [&](int row) {
    engine::Vec2 o = director.getVisibleOrigin();
    engine::Vec2 at{o.x + director.getVisibleSize().width / 2,
                    o.y + director.getVisibleSize().height - VDebugStartLayer::kRowHeight * (row + 0.5f)};
    director.eventDispatcher().dispatchTouch(engine::TouchPhase::Began, 0, at);
    director.eventDispatcher().dispatchTouch(engine::TouchPhase::Ended, 0, at);
  };
  tap(1);
  EXPECT_TRUE(chooser->isTouched());
  // No frame runs between the two taps, so the chooser must refuse the second by itself. If it
  // were accepted, the name read below would be EEK0.
  tap(0);
  run(0.02f);
  auto* running = engine::Director::instance().getRunningScene();
  auto* layer = dynamic_cast<VSceneSwitchLayer*>(running->getChildren().front().get());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getUGameName(), "EEK1");
}
