// The word-card game's own names for the kit's pieces: its base layer, sound manager, options store,
// pause dialog and entry scene. Each holds only what differs from the kit.
#pragma once

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "games/eek/catalogue.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct EEKSoundModule;
using EEKSoundManager = VSoundManagerOf<EEKSoundModule>;

class EEKBaseLayer : public kit::BaseLayer {};

using EEKPauseDelegate = kit::PauseDelegate;

class EEKPauseLayer : public kit::PauseLayer {
 public:
  using kit::PauseLayer::PauseLayer;
  static constexpr const char* kSheet = "eek_ma_dialog_back.png";
  static engine::Ptr<EEKPauseLayer> create(EEKPauseDelegate* delegate) {
    return createWith<EEKPauseLayer>(delegate, kit::pause_layouts::kStandard, EEKUtil::commonImage(kSheet));
  }
};

// The game's options, kept for the life of the process and never saved: a new run starts with music.
class EEKDataStore : public kit::Singleton<EEKDataStore> {
 public:
  bool isBgmOn = true;
};

// The entry scene: opens the title of a category. Null for a category the game does not have.
class EEKLoadingLayer : public kit::LoadingLayer {
 public:
  EEKLoadingLayer();
  static engine::Ptr<engine::Scene> sceneWith(int category, bool skipOpening);
  int getCategoryCode() const { return getCode(); }
  void setCategoryCode(int category) { setCode(category); }
};
