// Start-up through the splash: the fixed order of the start-up work, the hand-over to the title, and the
// launch count rising across runs of the app.
#include <filesystem>

#include "app/application.hpp"
#include "app/data_store.hpp"
#include "app/game_timer.hpp"
#include "app/layers.hpp"
#include "app/scene_switch.hpp"
#include "app/sound_manager.hpp"
#include "app_fixture.hpp"
#include "bridge/host_hooks.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/plist.hpp"
#include "engine/settings.hpp"

namespace fs = std::filesystem;

namespace {

// The default of -1 tells a count that was never written apart from a stored zero, which lets the
// tests check that the start-up work has not run yet.
int launchCount() {
  return engine::Settings::instance().getInt(VSplashLayer::kLaunchCountKey, -1);
}

}  // namespace

// The work runs in one go between 2.05 s and 2.2 s after launch. The test looks just before and
// just after that window, then reads the order from the recorded bridge calls and the results from
// the settings, the store and the directories.
TEST_F(AppTest, StartUpRunsTheSplashThenTheWorkInOrderThenOpensTheTitle) {
  app::screens().scenes[app::scene_code::kTitle] = [] { return namedScene("title"); };
  // Stored before launch so that the start-up work finds the timer switched on; the check that it
  // is running depends on this.
  engine::Settings::instance().setInt(VGameTimer::kSettingKey, 1);
  writeFile(fs::path(temporary()) / "stale.tmp", "left from last time");

  applicationStartHook();
  ASSERT_TRUE(applicationDelegate()->applicationDidFinishLaunching());
  EXPECT_EQ(VDataStore::instance()->currentResolutionMode, 3);
  run(0.05f);
  EXPECT_EQ(runningScreen(), "VSplashLayer");

  // Nothing of the start-up work happens during the splash's wait and fade.
  run(2.0f);
  EXPECT_EQ(java.count("enableIndicator"), 0);
  EXPECT_EQ(launchCount(), -1);

  run(0.15f);
  auto methods = java.methods();
  // Gives the position of the first call of a method, or the size of the list if it was never
  // called. That is why enableIndicator is first checked to be inside the list before positions
  // are compared.
  auto at = [&](const std::string& m) {
    return std::find(methods.begin(), methods.end(), m) - methods.begin();
  };
  ASSERT_LT(at("enableIndicator"), std::ptrdiff_t(methods.size()));
  EXPECT_LT(at("enableIndicator"), at("logEvent"));
  EXPECT_LT(at("logEvent"), at("deleteDirectoryOrFile"));
  EXPECT_LT(at("deleteDirectoryOrFile"), at("disableIndicator"));
  auto event =
      std::find_if(java.calls.begin(), java.calls.end(), [](auto& c) { return c.method == "logEvent"; });
  // Stops the test here on a different count, because the next lines index both texts.
  ASSERT_EQ(event->texts.size(), 2u);
  EXPECT_EQ(event->texts[0], "select_content");
  EXPECT_NE(event->texts[1].find("app_start"), std::string::npos);
  EXPECT_NE(event->texts[1].find("ios_v3"), std::string::npos);

  EXPECT_TRUE(VGameTimer::instance()->getIsStart());
  EXPECT_TRUE(ECMSoundManager::hasInstance());
  EXPECT_TRUE(fs::is_directory(fs::path(caches()) / "apps_resource"));
  EXPECT_TRUE(fs::is_directory(fs::path(documents()) / "ECM"));
  EXPECT_FALSE(fs::exists(fs::path(temporary()) / "stale.tmp"));
  EXPECT_EQ(launchCount(), 1);
  EXPECT_EQ(runningScreen(), "VSceneSwitchLayer");

  // The switch is already in mode 3, so the title follows 0.1 s later.
  run(0.15f);
  EXPECT_EQ(runningScreen(), "title");
}

// Each pass is a whole run of the app: launch, 2.3 s to get past the splash and its work, a flush,
// then a restart. The count can reach 3 only if it is read back from the stored settings.
TEST_F(AppTest, LaunchCountRisesAcrossRunsOfTheApp) {
  for (int launch = 1; launch <= 3; ++launch) {
    applicationStartHook();
    applicationDelegate()->applicationDidFinishLaunching();
    run(2.3f);
    EXPECT_EQ(launchCount(), launch);
    // The count is not flushed by the start-up work; the app's settings are written when it goes away.
    ASSERT_TRUE(engine::Settings::instance().flush());
    restartProcess();
  }
}

// The scale is the visible height over the logo's height, capped at 1: 480 / 300 = 1.6 becomes 1,
// and 480 / 960 gives 0.5.
TEST_F(AppTest, SplashFitsTheLogoToTheVisibleHeightAndNeverEnlargesIt) {
  // A logo 300 points high, drawn here as a picture file.
  engine::Director::instance().setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ShowAll);
  for (auto [height, scale] : {std::pair{300.0f, 1.0f}, std::pair{960.0f, 0.5f}}) {
    engine::Image image{10, int(height), std::vector<std::uint8_t>(std::size_t(10) * int(height) * 4, 255)};
    ASSERT_TRUE(engine::encodePng(image, resources() + "/" + VSplashLayer::kLogoFile));
    // Both passes write the same file name, so the cache is emptied before the splash loads it;
    // otherwise the second pass could get the 300-point picture again.
    engine::Director::instance().textureCache().removeAllTextures();
    auto scene = VSplashLayer::scene();
    auto* splash = dynamic_cast<VSplashLayer*>(scene->getChildren().front().get());
    ASSERT_NE(splash->logo(), nullptr);
    EXPECT_FLOAT_EQ(splash->logo()->getScale(), scale) << height;
  }
}

// Time in the background must not count: 1 s before and 1 s after make 2 s, still short of the
// work, although 7 s were run in all. The last 0.3 s brings it to 2.3 s and the count appears.
TEST_F(AppTest, BackgroundDuringTheSplashHoldsItsTimeline) {
  applicationStartHook();
  applicationDelegate()->applicationDidFinishLaunching();
  run(1.0f);
  engine::Director::instance().enterBackground();
  run(5.0f);
  EXPECT_EQ(launchCount(), -1);
  engine::Director::instance().enterForeground();
  run(1.0f);
  EXPECT_EQ(launchCount(), -1);
  run(0.3f);
  EXPECT_EQ(launchCount(), 1);
}

// A broken list makes the launch return false, asks once for the main loop to end, and logs one
// line with the entry's index, its name and the missing key. The list is left empty, so the intact
// first entry is not kept either.
TEST_F(AppTest, AGameListEntryWithoutAKeyStopsStartUpWithOneLine) {
  // Every key is checked, the last one that nothing reads included.
  for (const char* missing : {"game_code", "j_title", "and_is_new"}) {
    engine::ValueVector list;
    for (const char* code : {"EEK0", "EEK1"})
      list.emplace_back(engine::ValueMap{{"game_code", "10"},
                                         {"game_code_parent", "EEK"},
                                         {"u_game_name", code},
                                         {"j_title", "t"},
                                         {"detail", ""},
                                         {"policy", 3},
                                         {"category_1", 1},
                                         {"category_2", 9},
                                         {"and_available", 1},
                                         {"and_is_new", 0}});
    // Only the second entry is broken, so the line must say entry 1: the index counts from zero.
    list[1].map()->erase(missing);
    fs::create_directories(resources() + "/plists");
    ASSERT_TRUE(engine::plist::writeVector(list, resources() + "/plists/game_list.plist"));
    restartProcess();
    int ended = 0;
    bridge::hostHooks().endMainLoop = [&] { ++ended; };
    applicationStartHook();
    std::vector<std::string> lines;
    engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_FALSE(applicationDelegate()->applicationDidFinishLaunching());
    // The sink refers to a vector local to this pass, so it has to be removed before that vector
    // goes away.
    engine::setLogSink({});
    // Runs past the splash's usual length to show that no scene opens late and the loop is not
    // ended twice.
    run(3.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), nullptr);
    ASSERT_EQ(lines.size(), 1u) << missing;
    EXPECT_NE(lines[0].find("entry 1 (\"EEK1\")"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(std::string("\"") + missing + "\""), std::string::npos) << lines[0];
    EXPECT_TRUE(VDataStore::instance()->gameList.empty());
  }
}
