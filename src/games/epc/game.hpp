// The colour-and-item game's own names for the kit's pieces: its sound manager, options store, base
// layer, pause dialog, entry scene and file paths. Each holds only what differs from the kit.
#pragma once

#include <string>

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/game_util.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct EPCSoundModule;
using EPCSoundManager = VSoundManagerOf<EPCSoundModule, false>;

// Where the game's one pack keeps its files.
struct EPCUtil : kit::FlatPaths<EPCUtil> {
  static constexpr const char* kImages = "EPC/images/";
  static constexpr const char* kSounds = "EPC/sounds/";
};

// The state of one visit, in memory only: filled by the entry scene, changed by the top screen's level
// buttons and the settings panel, and forgotten when the game is left through a home button.
class EPCDataStore : public kit::Singleton<EPCDataStore> {
 public:
  bool isFreeMode = true;
  int level = 1;
  bool isOpeningPlayed = false;
  bool isPlayBGMOn = true;
};

// The thin base of the game's screens: guard flags and the step that leaves the game.
class EPCLayer : public kit::ThinLayer {
 public:
  static constexpr float kHomeFade = 0.5f;
  // Leaves for the shelf, taking the store, the sound manager and every cached picture along.
  void goHome();
  // Does nothing: no banner of this game leads anywhere.
  void goFABanner() {}
};

using EPCPauseDelegate = kit::PauseDelegate;

class EPCPauseLayer : public kit::ThinPauseLayer {
 public:
  using kit::ThinPauseLayer::ThinPauseLayer;
  static constexpr const char* kSheet = "epc_dialog_back.png";
  static engine::Ptr<EPCPauseLayer> create(EPCPauseDelegate* delegate) {
    return createWith<EPCPauseLayer>(delegate, kit::pause_layouts::kStacked, EPCUtil::image(kSheet));
  }
};

// The entry scene: writes the mode and the level into the store and fades to the top screen 0.5 s
// after it has come in. Chance is not reseeded: a game goes on with the app's sequence.
class EPCLoadingLayer {
 public:
  static constexpr float kWait = 0.5f, kFade = 0.5f;
  static engine::Ptr<engine::Scene> sceneWith(bool freeMode, int level);
  static engine::Ptr<engine::Scene> sceneWith(bool freeMode) { return sceneWith(freeMode, 1); }
  static engine::Ptr<engine::Scene> scene() { return sceneWith(true); }
};
