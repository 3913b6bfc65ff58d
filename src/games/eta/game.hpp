// The letter-tracing game's own names for the kit's pieces: its base layer, sound manager, options
// store, pause dialog and entry scene. Each holds only what differs from the kit.
#pragma once

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "games/eta/catalogue.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct ETASoundModule;
using ETASoundManager = VSoundManagerOf<ETASoundModule>;

class ETABaseLayer : public kit::BaseLayer {};

using ETAPauseDelegate = kit::PauseDelegate;

class ETAPauseLayer : public kit::PauseLayer {
 public:
  using kit::PauseLayer::PauseLayer;
  static constexpr const char* kSheet = "eta_mj_play_back.png";
  static engine::Ptr<ETAPauseLayer> create(ETAPauseDelegate* delegate) {
    return createWith<ETAPauseLayer>(delegate, kit::pause_layouts::kStandard, ETAUtil::image(kSheet));
  }
};

// The two choices of the settings dialog, kept for the life of the process and never saved.
class ETADataStore : public kit::Singleton<ETADataStore> {
 public:
  virtual bool getIsDispOtehon() const { return isDispOtehon_; }
  virtual void setIsDispOtehon(bool on) { isDispOtehon_ = on; }
  virtual bool getIsPlayBGMOn() const { return isPlayBGMOn_; }
  virtual void setIsPlayBGMOn(bool on) { isPlayBGMOn_ = on; }

 private:
  bool isDispOtehon_ = true;  // the tracing screen first shows how the letter is written
  bool isPlayBGMOn_ = true;   // the tracing screen plays its theme
};

// The entry scene: opens the title of a level (0 all letters, 1 to 6 one group).
class ETALoadingLayer : public kit::LoadingLayer {
 public:
  ETALoadingLayer();
  static engine::Ptr<engine::Scene> sceneWith(int level, bool skipOpening);
  int getLevel() const { return getCode(); }
  void setLevel(int level) { setCode(level); }
};
