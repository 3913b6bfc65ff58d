// Which screen each code opens and how the desktop answers the device: the one place where the shell,
// the parents' corner, the games and the desktop host meet.
#include "app/application.hpp"
#include "app/scene_switch.hpp"
#include "app/screens.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "bridge/host_hooks.hpp"
#include "bridge/table_transport.hpp"
#include "desktop/desktop_host.hpp"
#include "desktop/harness.hpp"
#include "engine/audio.hpp"
#include "engine/director.hpp"
#include "engine/files.hpp"
#include "engine/http.hpp"
#include "engine/settings.hpp"
#include "games/eek/game.hpp"
#include "games/egr/game.hpp"
#include "games/ehmb/game.hpp"
#include "games/eist/game.hpp"
#include "games/epc/game.hpp"
#include "games/eps/game.hpp"
#include "games/eta/game.hpp"
#include "games/ewta/game.hpp"
#include "parents/hosts.hpp"
#include "parents/news_banner.hpp"
#include "parents/news_dialog.hpp"
#include "parents/shell_pages.hpp"
#include "shell/download_dialog.hpp"
#include "shell/menu_layer.hpp"
#include "shell/parents_pages.hpp"
#include "shell/shelves.hpp"
#include "shell/title_layer.hpp"
#include "shell/tolv_menu.hpp"
#include "voice/tension.hpp"

namespace desktop {

namespace {

void fillScreens() {
  auto& table = app::screens();
  table.scenes[app::scene_code::kTitle] = [] { return ECMTitleLayer::scene(); };
  table.scenes[app::scene_code::kMainMenu] = [] { return ECMMenuLayer::scene(); };
  table.scenes[app::scene_code::kExercises] = [] { return ECMExerciseLayer::scene(); };
  table.scenes[app::scene_code::kGames] = [] { return ECMGamesLayer::scene(); };
  table.scenes[app::scene_code::kReadingLibrary] = [] { return ECMReadingLibraryLayer::scene(); };
  table.scenes[app::scene_code::kMonthlyMenu] = [] { return ECMTolvMenuLayer::scene(); };
  table.loading.eek = [](int category, bool skipOpening) {
    return EEKLoadingLayer::sceneWith(category, skipOpening);
  };
  table.loading.eta = [](int level, bool skipOpening) {
    return ETALoadingLayer::sceneWith(level, skipOpening);
  };
  table.loading.ehmb = [](int mode, bool skipOpening) {
    return EHMBLoadingLayer::sceneWith(mode, skipOpening);
  };
  table.loading.eist = [](int category, bool skipOpening) {
    return EISTLoadingLayer::sceneWith(category, skipOpening);
  };
  table.loading.ewta = [](bool skipOpening) { return EWTALoadingLayer::sceneWith(skipOpening); };
  table.loading.epc = [](bool freeMode, int level) { return EPCLoadingLayer::sceneWith(freeMode, level); };
  table.loading.epcFree = [] { return EPCLoadingLayer::scene(); };
  table.loading.eps = [](int story, bool skipOpening) {
    return EPSLoadingLayer::sceneWith(story, skipOpening);
  };
  table.loading.egr = [](int pattern, bool skipOpening) {
    return EGRLoadingLayer::sceneWith(pattern, skipOpening);
  };
  parents::fillShellPages(parentsPages());
}

}  // namespace

void compose(Harness& harness) {
  // One host for the life of the process: the bridge's transport points into it.
  static DesktopHost host;
  static bridge::TableTransport table;
  const Options& o = harness.options();
  // The device facade keeps the folders it was first told: a launch after another in this process
  // (another child's device) starts with a facade of its own.
  VLib::VDeviceBridgeEngine::resetForTesting();
  host.setDataFolder(o.dataDir);
  host.setFrameSize(o.frameWidth, o.frameHeight);
  if (!o.micFile.empty()) host.setMicFile(o.micFile);
  host.soundLengthMs = [](const std::string& path) {
    double seconds = engine::Audio::instance().lengthOf(path);
    return seconds > 0 ? static_cast<int>(seconds * 1000) : -1;
  };
  host.install(table);

  auto& device = bridge::hostHooks();
  device.endMainLoop = [&harness] { harness.quit(); };
  device.tensionDetect = [](const std::string& wav, const std::string& out) {
    return tension_detect(wav.c_str(), out.c_str());
  };
  // Without a content address, the shipped server list again: an earlier run in the same process may
  // have pointed the downloads at a server that is gone.
  ECMResourceDownloadLayer::setServerOverride(o.contentUrl);
  // Each run names its own news server, or none: an earlier run in the same process leaves nothing.
  parents::setNewsServerForThisRun(o.newsUrl);
  // A test server of one's own, such as the sample news folder, signs with a certificate of its own.
  // Without one, the system's certificates again: an earlier run in the same process trusts nothing extra.
  engine::Network::setCaFile(o.caFile);
  fillScreens();

  auto& hooks = harness.hooks();
  hooks.launch = [] {
    applicationStartHook();
    return applicationDelegate()->applicationDidFinishLaunching();
  };
  hooks.openScene = [](int code) {
    if (code != app::scene_code::kSplash && code != app::scene_code::kDebugChooser &&
        !app::screens().scenes.count(code) && code != app::scene_code::kPreviousShelf)
      return false;
    engine::Director::instance().replaceScene(VSceneSwitchLayer::sceneWithSwitch(code));
    return true;
  };
  hooks.startContent = [&harness](const std::string& content) {
    // As from a shelf: the games shelf opens, then its download dialog fetches the packs and starts it.
    if (!app::contentLaunchFor(content)) return false;
    engine::Director::instance().replaceScene(ECMGamesLayer::scene());
    harness.advance(1.0);
    auto* scene = engine::Director::instance().getRunningScene();
    for (auto& child : scene ? scene->getChildren() : std::vector<engine::Ptr<engine::Node>>{})
      if (auto* shelf = dynamic_cast<ECMBaseSubMenuLayer*>(child.get())) {
        shelf->selectedGameName = content;
        shelf->isButtonBusy =
            true;  // as an icon's press leaves it, so no other press starts a second content
        shelf->goGameApp();
        return true;
      }
    return false;
  };
  hooks.openDialog = []() -> std::optional<Dialog> {
    if (const Dialog* d = host.dialog()) return *d;
    return std::nullopt;
  };
  hooks.answerDialog = [](int button) { return host.answer(button); };
  hooks.advance = [](double dt) { host.advance(dt); };
  hooks.voiceKey = [](bool held) { host.setSpaceHeld(held); };
  hooks.backKey = [] { host.backKey(); };
  hooks.shutdown = [] {
    destroyApplicationDelegateHolder();
    // The news singletons live for one run of the app; a next launch in this process starts afresh.
    VNSDKCommon::purgeInstance();
    VNewsDialogManager::purgeInstance();
  };
}

}  // namespace desktop
