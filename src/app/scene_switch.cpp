/*
 * Turns a scene code or a content code into a running screen in timed steps. When the layer's
 * entry transition ends, a short wait leads to nextScene(), which sets the resolution mode and
 * hands over to startScene() or startGame(). A shell screen is looked up by number in the screen
 * table. Content is searched for in the store's game list, its code is mapped to a ContentLaunch,
 * and that goes to the family's loading factory. A code that leads to nothing leaves the switch
 * scene showing.
 */
#include "app/scene_switch.hpp"

#include <charconv>

#include "app/app_common_util.hpp"
#include "app/back_key.hpp"
#include "app/data_store.hpp"
#include "app/game_info.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"

namespace app {
namespace {

using Family = ContentLaunch::Family;

// "EEK7" with prefix "EEK" and numbers up to 11: the number, written the one way the table writes it.
std::optional<int> numbered(const std::string& code, std::string_view prefix, int last) {
  // The size test also refuses a bare prefix: "EEK" has no number to read.
  if (code.size() <= prefix.size() || code.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string_view digits(code.data() + prefix.size(), code.size() - prefix.size());
  // "EEK0" passes but "EEK07" does not, so each number has a single spelling.
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  int n = -1;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole rest must be the number: "EEK7x" stops early at x, "EEK12" exceeds 11, and
  // from_chars accepts a minus sign, so "EEK-1" needs the test below zero. Digits too long for an
  // int come back as an error.
  if (error != std::errc() || end != digits.data() + digits.size() || n < 0 || n > last) return std::nullopt;
  return n;
}

struct Fixed {
  const char* code;
  ContentLaunch launch;
};
// Codes matched whole, with no number parsed from them. Different codes may share a launch:
// "EPC_EXERCISE" and "EPC_2" both give EPC with 2. Plain "EPC" is a family of its own, apart from
// "EPC_1".
const Fixed kFixedCodes[] = {
    {"EHMB", {Family::EHMB, 100, false}},     {"EHMB_1TO10", {Family::EHMB, 1, false}},
    {"EHMB_1TO20", {Family::EHMB, 2, false}}, {"EIST0", {Family::EIST, 0, false}},
    {"EPC", {Family::EPCFree, 1, true}},      {"EPC_EXERCISE", {Family::EPC, 2, false}},
    {"EPC_1", {Family::EPC, 1, false}},       {"EPC_2", {Family::EPC, 2, false}},
    {"EPC_3", {Family::EPC, 3, false}},       {"ETA", {Family::ETA, 0, false}},
    {"ETA_BIG1", {Family::ETA, 1, false}},    {"ETA_BIG2", {Family::ETA, 2, false}},
    {"ETA_BIG3", {Family::ETA, 3, false}},    {"ETA_SMALL1", {Family::ETA, 4, false}},
    {"ETA_SMALL2", {Family::ETA, 5, false}},  {"ETA_SMALL3", {Family::ETA, 6, false}},
    {"EWTA", {Family::EWTA, 0, false}},
};

}  // namespace

// The numbered families are tried first. None of their prefixes begins a fixed code, so the order
// of the tests does not change the result.
std::optional<ContentLaunch> contentLaunchFor(const std::string& code) {
  if (auto n = numbered(code, "EEK", 11)) return ContentLaunch{Family::EEK, *n, false};
  if (auto n = numbered(code, "EGR", 13)) return ContentLaunch{Family::EGR, *n, false};
  if (auto n = numbered(code, "EPS", 18)) return ContentLaunch{Family::EPS, *n, false};
  for (const auto& row : kFixedCodes)
    if (code == row.code) return row.launch;
  return std::nullopt;
}

engine::Ptr<engine::Scene> makeLoadingScene(const ContentLaunch& launch) {
  const auto& f = screens().loading;
  auto call = [](const auto& factory, auto... args) -> engine::Ptr<engine::Scene> {
    // Calling an empty std::function throws, so a family whose factory was not filled in yields
    // null instead.
    if (!factory) return nullptr;
    return factory(args...);
  };
  switch (launch.family) {
    case Family::EEK:
      return call(f.eek, launch.number, launch.flag);
    case Family::EGR:
      return call(f.egr, launch.number, launch.flag);
    case Family::EHMB:
      return call(f.ehmb, launch.number, launch.flag);
    case Family::EIST:
      return call(f.eist, launch.number, launch.flag);
    case Family::EPC:
      // This factory takes the flag first. Since bool and int convert to each other silently,
      // swapped arguments would still compile.
      return call(f.epc, launch.flag, launch.number);
    case Family::EPCFree:
      // The factory takes no arguments, so the number and flag in the "EPC" row are not passed on.
      return call(f.epcFree);
    case Family::EPS:
      return call(f.eps, launch.number, launch.flag);
    case Family::ETA:
      return call(f.eta, launch.number, launch.flag);
    case Family::EWTA:
      return call(f.ewta, launch.flag);
  }
  return nullptr;
}

}  // namespace app

using app::scene_code::kContent;

engine::Ptr<VSceneSwitchLayer> VSceneSwitchLayer::create(int sceneCode, std::string gameName) {
  auto layer = engine::make<VSceneSwitchLayer>();
  if (!layer->init(sceneCode, std::move(gameName))) return nullptr;
  return layer;
}

bool VSceneSwitchLayer::init(int sceneCode, std::string gameName) {
  sceneCode_ = sceneCode;
  gameName_ = std::move(gameName);
  gameIndex_ = 0;
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  return true;
}

namespace {
engine::Ptr<engine::Scene> sceneHolding(engine::Ptr<VSceneSwitchLayer> layer) {
  auto scene = engine::Scene::create();
  // Without a layer the caller still gets a scene, but an empty one that never switches.
  if (layer) scene->addChild(layer);
  return scene;
}
}  // namespace

engine::Ptr<engine::Scene> VSceneSwitchLayer::sceneWithSwitch(int sceneCode) {
  return sceneHolding(create(sceneCode, ""));
}
engine::Ptr<engine::Scene> VSceneSwitchLayer::sceneWithSwitch(const std::string& contentCode) {
  return sceneHolding(create(kContent, contentCode));
}
engine::Ptr<engine::Scene> VSceneSwitchLayer::sceneWithSwitch() {
  return sceneWithSwitch(app::scene_code::kMainMenu);
}

void VSceneSwitchLayer::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // The wait starts only after the transition has finished, so the replacement does not come in
  // the middle of it.
  runAction(engine::sequence({engine::delay(kFirstWait), engine::callFunc([this] { nextScene(); })}));
}

void VSceneSwitchLayer::onExit() {
  engine::Layer::onExit();
}

void VSceneSwitchLayer::nextScene() {
  auto* store = VDataStore::instance();
  if (sceneCode_ == kContent) {
    // -1 stands for "not found" and makes startGame() return at once; an index left from an
    // earlier search would start the wrong game.
    gameIndex_ = -1;
    for (std::size_t i = 0; i < store->gameList.size(); ++i) {
      auto info = EGameInfo::create(store->gameList[i].asValueMap());
      if (info && info->getUGameName() == gameName_) {
        gameIndex_ = static_cast<int>(i);
        // Set before the wait below, so the new mode has kGameWait seconds to settle before the
        // loading scene is built. The first matching entry decides.
        VAppCommonUtil::setReso(info->getPolisy());
        break;
      }
    }
    runAction(engine::sequence({engine::delay(kGameWait), engine::callFunc([this] { startGame(); })}));
    return;
  }
  constexpr int kShellMode = 3;
  // In the right mode already, the shell screen opens without the extra wait.
  if (store->currentResolutionMode == kShellMode) {
    startScene();
    return;
  }
  VAppCommonUtil::setReso(kShellMode);
  runAction(engine::sequence({engine::delay(kModeChangeWait), engine::callFunc([this] { startScene(); })}));
}

void VSceneSwitchLayer::startScene() {
  namespace code = app::scene_code;
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  int opened = sceneCode_;
  // Code 7 has no screen of its own; the remembered menu number picks one. A stored 2, for
  // example, opens kGames, and a number outside 1 to 4 opens the main menu.
  if (sceneCode_ == code::kPreviousShelf) {
    switch (VDataStore::instance()->getPreviousMenu()) {
      case 1:
        opened = code::kExercises;
        break;
      case 2:
        opened = code::kGames;
        break;
      case 3:
        opened = code::kReadingLibrary;
        break;
      case 4:
        opened = code::kMonthlyMenu;
        break;
      default:
        opened = code::kMainMenu;
        break;
    }
    // Written back so that getSceneCode() reports the screen really opened.
    sceneCode_ = opened;
  }
  if (auto next = app::makeScreen(opened)) engine::Director::instance().replaceScene(next);
}

void VSceneSwitchLayer::startGame() {
  // Tested before the back key is touched, so unknown content leaves the delegate as it was.
  if (gameIndex_ == -1) return;
  auto* store = VDataStore::instance();
  VLib::VDeviceBridgeEngine::sharedEngine()->setBackKeyDelegate(store->backKeyObject.get());
  // The index was found before the wait, and the list may have become shorter since then.
  if (gameIndex_ < 0 || static_cast<std::size_t>(gameIndex_) >= store->gameList.size()) return;
  auto info = EGameInfo::create(store->gameList[gameIndex_].asValueMap());
  if (!info) return;
  auto launch = app::contentLaunchFor(info->getUGameName());
  if (!launch) return;
  if (auto next = app::makeLoadingScene(*launch)) engine::Director::instance().replaceScene(next);
}
