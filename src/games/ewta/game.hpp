// The search-the-animal game's own names for the kit's pieces: its base layer, sound manager, music
// setting, pause dialog, entry scene and the paths of its one pack. Each holds only what differs.
#pragma once

#include <string>

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/game_util.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct EWTASoundModule;
using EWTASoundManager = VSoundManagerOf<EWTASoundModule>;

class EWTAUtil : public engine::Ref, public kit::FlatPaths<EWTAUtil> {
 public:
  static constexpr const char* kImages = "EWTA/images/";
  static constexpr const char* kSounds = "EWTA/sounds/";
};

class EWTABaseLayer : public kit::BaseLayer {};

using EWTAPauseDelegate = kit::PauseDelegate;

class EWTAPauseLayer : public kit::PauseLayer {
 public:
  using kit::PauseLayer::PauseLayer;
  static constexpr const char* kSheet = "ewta_sa_dialog_back.png";
  static engine::Ptr<EWTAPauseLayer> create(EWTAPauseDelegate* delegate) {
    return createWith<EWTAPauseLayer>(delegate, kit::pause_layouts::kStacked, EWTAUtil::image(kSheet));
  }
};

// Whether the search scene plays its theme: kept for the life of the process, never saved.
class EWTADataStore : public kit::Singleton<EWTADataStore> {
 public:
  virtual bool getIsPlayBGMOn() const { return isPlayBGMOn_; }
  virtual void setIsPlayBGMOn(bool on) { isPlayBGMOn_ = on; }

 private:
  bool isPlayBGMOn_ = true;
};

// The entry scene: opens the title, with or without its opening.
class EWTALoadingLayer : public kit::LoadingLayer {
 public:
  EWTALoadingLayer();
  static engine::Ptr<engine::Scene> sceneWith(bool skipOpening);
};
