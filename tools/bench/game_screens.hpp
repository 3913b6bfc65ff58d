// Every screen of the eight games that a child reaches, as the game screens' benchmarks open them: the
// game started through the scene switch with its packs unpacked into the data folder as the shelf's
// download leaves them; a dialog or panel of its own built over the screen that opens it.
#pragma once

#include <algorithm>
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
#include "engine/random.hpp"
#include "games/eek/help_screen.hpp"
#include "games/eek/memorize_screen.hpp"
#include "games/eek/play_screen.hpp"
#include "games/eek/title_screen.hpp"
#include "games/egr/parents_page.hpp"
#include "games/egr/story_screen.hpp"
#include "games/egr/title_screen.hpp"
#include "games/ehmb/count_screen.hpp"
#include "games/ehmb/parents_page.hpp"
#include "games/ehmb/rules.hpp"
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

// Plays a screen that has just come in on to the moment that is measured (the end of a round, say), as
// a child's touches or the game's own course bring it there. False when it does not get there.
using Reach = std::function<bool(desktop::Harness&)>;

// One screen: its factory, or for a dialog the factory of the screen it opens over and its own; for a
// screen that a round ends in, the play that ends the round.
struct Case {
  const Game& game;
  const char* screen;
  SceneFactory scene;
  LayerFactory layer;
  Reach reach = {};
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

// A tap on a node's centre, in the frame's pixels, where a finger on the screen would touch it.
inline void tapOn(desktop::Harness& h, const Node& n) {
  engine::Size s = n.getContentSize();
  engine::Vec2 at = (engine::Director::instance().viewTransform() * n.nodeToWorldTransform())
                        .apply({s.width / 2, s.height / 2});
  h.tap(at);
}

template <class Layer>
Layer* running() {
  return game_test::find<Layer>(engine::Director::instance().getRunningScene());
}

// A round of the word cards played to its end: every card called tapped (a clear), or four wrong
// cards (game over); the clear's dance or the game-over screen has begun.
inline bool playWordCards(desktop::Harness& h, bool win) {
  auto* play = running<EEKMainLayer>();
  if (!play) return false;
  for (int i = 0; i < (win ? eek::kTableCards : 4); ++i) {
    for (int wait = 0; wait < 600 && !play->canTouchCard; ++wait) h.tick();
    if (!play->canTouchCard) return false;
    int asked = play->round().asked();
    int card = win ? asked : (asked + 1) % eek::kTableCards;
    auto at = std::find_if(play->cards().begin(), play->cards().end(),
                           [&](auto* c) { return c->getTag() == card; });
    if (at == play->cards().end()) return false;
    tapOn(h, **at);
    h.advance(1.2);
  }
  h.advance(win ? 2.2 : 2.0);
  return win ? play->isClearAnimating : play->isGameOverAnimating;
}

// The bubble game's end after the child's blow: `mode` 1 (one to ten) ends with the mascot's joy, the
// other ranges with falling show `show` (1 to 4), whichever the deal draws.
inline bool clearBubbles(desktop::Harness& h, int show) {
  auto* play = running<EHMBCountLayer>();
  if (!play) return false;
  play->huhuToMain();
  h.stepOnce(1.0 / 60);
  // The deal that draws this show: the show is the clear's first draw.
  std::uint32_t seed = 1;
  for (; show > 0 && seed < 1000; ++seed) {
    engine::seedRandom(seed);
    if (ehmb::drawClearShow() == show) break;
  }
  engine::seedRandom(seed);
  play->mainToClear();
  return show == 0 || play->clearShowNumber == show;
}

inline const SceneFactory eekPlay = [] { return EEKMainLayer::sceneWith(kEEKCategory); };
inline const SceneFactory etaTitle = [] { return ETATitleCreditLayer::sceneWith(kETALevel, false); };
inline const SceneFactory etaTrace = [] {
  return ETAMojiLayer::sceneWith(ETAMojiLayer::kChosenLetter, kETALevel, 0, kETALetter);
};
inline const SceneFactory ehmbTitle = [] { return EHMBTopLayer::scene(); };
inline const SceneFactory ehmbCount = [] { return EHMBCountLayer::scene(); };
inline SceneFactory ehmbCountInMode(int mode) {
  return [mode] {
    EHMBDataStore::instance()->mode = mode;
    return EHMBCountLayer::scene();
  };
}
inline const SceneFactory eistTitle = [] { return EISTTitleCreditLayer::sceneWith(kEISTCategory, false); };
inline const SceneFactory eistQuiz = [] { return EISTMainLayer::sceneWith(kEISTCategory); };
inline const SceneFactory ewtaSearch = [] { return EWTASearchAnimalLayer::scene(); };
inline const SceneFactory epsStory = [] { return EPSMainLayer::sceneWith(kEPSStory, false); };
inline const SceneFactory epcTop = [] { return EPCTopLayer::scene(); };
inline const SceneFactory epcQuestion = [] { return EPCGameLayer::scene(); };
inline const SceneFactory egrStory = [] { return EGRMainLayer::sceneWith(kEGRPattern, kEGRStory); };

inline const std::vector<Case> kCases = {
    {kEEK, "title", [] { return EEKTitleCreditLayer::sceneWith(kEEKCategory, false); }, {}},
    {kEEK, "play", eekPlay, {}},
    {kEEK, "memorize", [] { return EEKMemoryLayer::sceneWith(kEEKCategory); }, {}},
    {kEEK, "help", [] { return EEKOuchiLayer::sceneWith(kEEKCategory); }, {}},
    {kEEK, "pause", eekPlay, over<EEKMainLayer>([](auto* host) { return EEKPauseLayer::create(host); })},
    {kEEK, "clear", eekPlay, {}, [](desktop::Harness& h) { return playWordCards(h, true); }},
    {kEEK, "game_over", eekPlay, {}, [](desktop::Harness& h) { return playWordCards(h, false); }},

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
    {kEHMB, "clear_to_ten", ehmbCountInMode(1), {}, [](desktop::Harness& h) { return clearBubbles(h, 0); }},
    {kEHMB, "clear_show1", ehmbCountInMode(2), {}, [](desktop::Harness& h) { return clearBubbles(h, 1); }},
    {kEHMB, "clear_show2", ehmbCountInMode(2), {}, [](desktop::Harness& h) { return clearBubbles(h, 2); }},
    {kEHMB, "clear_show3", ehmbCountInMode(2), {}, [](desktop::Harness& h) { return clearBubbles(h, 3); }},
    {kEHMB, "clear_show4", ehmbCountInMode(2), {}, [](desktop::Harness& h) { return clearBubbles(h, 4); }},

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
    {kEGR, "story", egrStory, {}},
    // The story's end: the scoring show, and the ending's buttons over the last page.
    {kEGR,
     "scoring",
     egrStory,
     {},
     [](desktop::Harness&) {
       auto* story = running<EGRMainLayer>();
       if (story) story->_doSaitenLater();
       return story != nullptr;
     }},
    {kEGR,
     "ending",
     egrStory,
     {},
     [](desktop::Harness& h) {
       auto* story = running<EGRMainLayer>();
       if (!story) return false;
       h.advance(1);
       story->_doEnding();
       return true;
     }},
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
  // The terms of use, accepted as a parent does at the first launch: while they are open they would
  // take every touch.
  if (auto terms = h.openDialog()) {
    auto agree = std::find(terms->buttons.begin(), terms->buttons.end(), "同意する");
    if (agree != terms->buttons.end()) h.answer(int(agree - terms->buttons.begin()));
  }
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
  if (built && c.reach) {
    h.advance(kSettle);
    built = c.reach(h);
  }
  return built;
}

}  // namespace game_screens
