// Every screen of the eight games that a child reaches, as the game screens' benchmarks open them: the
// game started through the scene switch with its packs unpacked into the data folder as the shelf's
// download leaves them; a dialog or panel of its own built over the screen that opens it.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../tests/games/kit/pack_fixture.hpp"
#include "app/scene_switch.hpp"
#include "desktop/harness.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "games/eek/help_screen.hpp"
#include "games/eek/memorize_screen.hpp"
#include "games/eek/play_screen.hpp"
#include "games/eek/title_screen.hpp"
#include "games/egr/parents_page.hpp"
#include "games/egr/story_screen.hpp"
#include "games/egr/title_screen.hpp"
#include "games/ehmb/count_screen.hpp"
#include "games/ehmb/parents_page.hpp"
#include "games/ehmb/settings_panel.hpp"
#include "games/ehmb/title_screen.hpp"
#include "games/eist/parents_page.hpp"
#include "games/eist/quiz_screen.hpp"
#include "games/eist/result_screen.hpp"
#include "games/eist/settings_dialog.hpp"
#include "games/eist/title_screen.hpp"
#include "games/epc/clear_screen.hpp"
#include "games/epc/parents_page.hpp"
#include "games/epc/question_screen.hpp"
#include "games/epc/settings_panel.hpp"
#include "games/epc/top_screen.hpp"
#include "games/eps/book_frame.hpp"
#include "games/eps/parents_page.hpp"
#include "games/eps/settings_dialog.hpp"
#include "games/eps/story_screen.hpp"
#include "games/eta/help_screen.hpp"
#include "games/eta/select_screen.hpp"
#include "games/eta/settings_dialog.hpp"
#include "games/eta/title_screen.hpp"
#include "games/eta/trace_screen.hpp"
#include "games/ewta/help_screen.hpp"
#include "games/ewta/search_screen.hpp"
#include "games/ewta/title_screen.hpp"

namespace game_screens {

namespace fs = std::filesystem;
using engine::Node;
using engine::Ptr;
using engine::Scene;

using SceneFactory = std::function<Ptr<Scene>()>;
// Builds a dialog or panel over the screen of the running scene that opens it, and adds it there.
using LayerFactory = std::function<Ptr<Node>(Scene& running)>;

// A game as a shelf starts it: the content code the scene switch opens, and the packs of that content.
struct Game {
  const char* name;
  const char* content;
  std::vector<std::string> packs;
};

// One screen: its factory, or for a dialog the factory of the screen it opens over and its own.
struct Case {
  const Game& game;
  const char* screen;
  SceneFactory scene;
  LayerFactory layer;
};

constexpr int kDialogZ = 10000;  // above the screen, where the games add their dialogs
constexpr double kStartUp = 3;   // the app's launch to its title
constexpr double kIntoGame = 3;  // the switch turns the screen to the game's mode; the entry scene opens
constexpr double kSettle = 1;    // the screen a dialog opens over has come in
constexpr int kEEKCategory = 3;  // the contents of each game that its play-throughs use
constexpr int kETALevel = 0;     // all letters, with the tab between capitals and small letters
constexpr int kETALetter = 0;    // "A"
constexpr int kEISTCategory = 0;
constexpr int kEISTFullScore = 100;
constexpr int kEPSStory = 0;
constexpr int kEGRPattern = 0;
constexpr int kEGRStory = 0;  // the pattern's first story

inline const Game kEEK{"EEK", "EEK3", {"EEK", "EEK3"}};
inline const Game kETA{"ETA", "ETA", {"ETA"}};
inline const Game kEHMB{"EHMB", "EHMB", {"EHMB"}};
inline const Game kEIST{"EIST", "EIST0", {"EIST", "EIST0"}};
inline const Game kEWTA{"EWTA", "EWTA", {"EWTA"}};
inline const Game kEPS{"EPS", "EPS0", {"EPS", "EPS0"}};
inline const Game kEPC{"EPC", "EPC", {"EPC"}};
inline const Game kEGR{"EGR", "EGR0", {"EGR", "EGR0"}};

// A dialog made by `make` for the screen of class Host, added to that screen.
template <class Host, class Make>
LayerFactory over(Make make) {
  return [make](Scene& running) -> Ptr<Node> {
    auto* host = game_test::find<Host>(&running);
    if (!host) return nullptr;
    Ptr<Node> layer = make(host);
    if (layer) host->addChild(layer, kDialogZ);
    return layer;
  };
}

inline const SceneFactory eekPlay = [] { return EEKMainLayer::sceneWith(kEEKCategory); };
inline const SceneFactory etaTitle = [] { return ETATitleCreditLayer::sceneWith(kETALevel, false); };
inline const SceneFactory etaTrace = [] {
  return ETAMojiLayer::sceneWith(ETAMojiLayer::kChosenLetter, kETALevel, 0, kETALetter);
};
inline const SceneFactory ehmbTitle = [] { return EHMBTopLayer::scene(); };
inline const SceneFactory ehmbCount = [] { return EHMBCountLayer::scene(); };
inline const SceneFactory eistTitle = [] { return EISTTitleCreditLayer::sceneWith(kEISTCategory, false); };
inline const SceneFactory eistQuiz = [] { return EISTMainLayer::sceneWith(kEISTCategory); };
inline const SceneFactory ewtaSearch = [] { return EWTASearchAnimalLayer::scene(); };
inline const SceneFactory epsStory = [] { return EPSMainLayer::sceneWith(kEPSStory, false); };
inline const SceneFactory epcTop = [] { return EPCTopLayer::scene(); };
inline const SceneFactory epcQuestion = [] { return EPCGameLayer::scene(); };

inline const std::vector<Case> kCases = {
    {kEEK, "title", [] { return EEKTitleCreditLayer::sceneWith(kEEKCategory, false); }, {}},
    {kEEK, "play", eekPlay, {}},
    {kEEK, "memorize", [] { return EEKMemoryLayer::sceneWith(kEEKCategory); }, {}},
    {kEEK, "help", [] { return EEKOuchiLayer::sceneWith(kEEKCategory); }, {}},
    {kEEK, "pause", eekPlay, over<EEKMainLayer>([](auto* host) { return EEKPauseLayer::create(host); })},

    {kETA, "title", etaTitle, {}},
    {kETA, "select_capitals", [] { return ETASelectLayer::sceneWith(kETALevel, 0); }, {}},
    {kETA, "select_small", [] { return ETASelectLayer::sceneWith(kETALevel, 1); }, {}},
    {kETA, "trace", etaTrace, {}},
    {kETA, "help", [] { return ETAOuchiLayer::sceneWith(kETALevel); }, {}},
    {kETA, "settings", etaTitle,
     over<ETATitleCreditLayer>([](auto* host) { return ETASettingDialogLayer::create(host); })},
    {kETA, "pause", etaTrace, over<ETAMojiLayer>([](auto* host) { return ETAPauseLayer::create(host); })},

    {kEHMB, "title", ehmbTitle, {}},
    {kEHMB, "count", ehmbCount, {}},
    {kEHMB, "parents", [] { return EHMBOuchiLayer::scene(); }, {}},
    {kEHMB, "settings", ehmbTitle,
     over<EHMBTopLayer>([](auto* host) { return EHMBSettingsLayer::create(host); })},
    {kEHMB, "pause", ehmbCount,
     over<EHMBCountLayer>([](auto* host) { return EHMBPauseLayer::create(host); })},

    {kEIST, "title", eistTitle, {}},
    {kEIST, "quiz", eistQuiz, {}},
    {kEIST, "result", [] { return EISTClearLayer::sceneWith(kEISTCategory, kEISTFullScore); }, {}},
    {kEIST, "parents", [] { return EISTOuchiLayer::sceneWith(kEISTCategory); }, {}},
    {kEIST, "settings", eistTitle,
     over<EISTTitleCreditLayer>([](auto* host) { return EISTSettingDialogLayer::create(host); })},
    {kEIST, "pause", eistQuiz, over<EISTMainLayer>([](auto* host) { return EISTPauseLayer::create(host); })},

    {kEWTA, "title", [] { return EWTATitleCreditLayer::sceneWith(false); }, {}},
    {kEWTA, "search", ewtaSearch, {}},
    {kEWTA, "parents", [] { return EWTAOuchiLayer::sceneWith(); }, {}},
    {kEWTA, "pause", ewtaSearch,
     over<EWTASearchAnimalLayer>([](auto* host) { return EWTAPauseLayer::create(host); })},

    {kEPS, "story", epsStory, {}},
    {kEPS, "parents", [] { return EPSOuchiLayer::sceneWith(kEPSStory); }, {}},
    {kEPS, "settings", epsStory,
     over<EPSFrameLayer>([](auto* host) { return EPSSettingDialogLayer::create(host); })},
    {kEPS, "pause", epsStory, over<EPSFrameLayer>([](auto* host) { return EPSPauseLayer::create(host); })},

    {kEPC, "top", epcTop, {}},
    {kEPC, "question", epcQuestion, {}},
    {kEPC, "clear", [] { return EPCClearLayer::scene(); }, {}},
    {kEPC, "parents", [] { return EPCOuchiLayer::scene(); }, {}},
    {kEPC, "settings", epcTop, over<EPCTopLayer>([](auto* host) { return EPCSettingsLayer::create(host); })},
    {kEPC, "pause", epcQuestion, over<EPCGameLayer>([](auto* host) { return EPCPauseLayer::create(host); })},

    {kEGR, "title", [] { return EGRTitleCreditLayer::sceneWith(kEGRPattern, false); }, {}},
    {kEGR, "story", [] { return EGRMainLayer::sceneWith(kEGRPattern, kEGRStory); }, {}},
    {kEGR, "parents", [] { return EGROuchiLayer::sceneWith(kEGRPattern); }, {}},
};

// The app's data folder, one for the whole program as on a device, with a game's packs unpacked in it
// on the game's first case; removed when the program ends. False when a pack is missing.
inline fs::path dataFolder() {
  static const struct Folder {
    fs::path path = game_test::root("bench");
    Folder() { fs::remove_all(path); }
    ~Folder() { fs::remove_all(path); }
  } folder;
  return folder.path;
}
inline bool unpackPacks(const Game& game) {
  static std::map<std::string, bool> unpacked;
  auto [it, first] = unpacked.try_emplace(game.name, true);
  if (first)
    for (const auto& pack : game.packs) it->second = it->second && game_test::unpack(dataFolder(), pack);
  return it->second;
}

// The game is on its first screen: neither the switch nor the entry scene is running any more.
inline bool gameStarted() {
  auto* scene = engine::Director::instance().getRunningScene();
  return scene && !game_test::find<VSceneSwitchLayer>(scene) && !game_test::find<kit::LoadingLayer>(scene) &&
         !game_test::find<kit::StoreLoadingLayer>(scene);
}

// Starts the app on a harness and the case's game through the scene switch; for a dialog, opens the
// screen it comes over. The reason when it cannot.
inline std::string openGame(desktop::Harness& h, const Case& c) {
  if (!unpackPacks(c.game)) return "the game's packs are made by tools/content/build.sh";
  std::string error;
  if (!h.start(error)) return error;
  h.advance(kStartUp);
  auto& director = engine::Director::instance();
  director.replaceScene(VSceneSwitchLayer::sceneWithSwitch(c.game.content));
  h.advance(kIntoGame);
  if (!gameStarted()) return "the game did not start";
  if (c.layer) {
    director.replaceScene(c.scene());
    h.advance(kSettle);
  }
  return {};
}

// Builds the case's screen (or its dialog over the running screen) and lets it enter; the dialog is
// given back so that it can be taken away again. False when nothing was built.
inline bool build(desktop::Harness& h, const Case& c, Ptr<Node>& layer) {
  auto& director = engine::Director::instance();
  bool built = false;
  if (c.layer) {
    if (auto* running = director.getRunningScene()) layer = c.layer(*running);
    built = layer != nullptr;
  } else {
    auto scene = c.scene();
    built = scene != nullptr;
    director.replaceScene(scene);
  }
  h.stepOnce(0);
  return built;
}

}  // namespace game_screens
