// The reader's own names for the kit's pieces: its base layer, sound manager, settings, quit dialog
// and entry scene. Each holds only what differs from the kit.
#pragma once

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "games/eps/catalogue.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct EPSSoundModule;
using EPSSoundManager = VSoundManagerOf<EPSSoundModule>;

class EPSBaseLayer : public kit::BaseLayer {};

using EPSPauseDelegate = kit::PauseDelegate;

class EPSPauseLayer : public kit::PauseLayer {
 public:
  using kit::PauseLayer::PauseLayer;
  static constexpr const char* kSheet = "eps_dialog_back.png";
  static engine::Ptr<EPSPauseLayer> create(EPSPauseDelegate* delegate) {
    return createWith<EPSPauseLayer>(delegate, kit::pause_layouts::kSquare, EPSUtil::commonImage(kSheet));
  }
};

// The reader's three switches, kept in memory for the rest of the process once asked for: they carry
// from one story to the next and are lost when the app ends.
class EPSDataStore : public kit::Singleton<EPSDataStore> {
 public:
  virtual bool getIsPlayNAOn() const { return isPlayNAOn_; }
  virtual void setIsPlayNAOn(bool on) { isPlayNAOn_ = on; }
  virtual bool getIsPlayBGMOn() const { return isPlayBGMOn_; }
  virtual void setIsPlayBGMOn(bool on) { isPlayBGMOn_ = on; }
  virtual bool getIsSubtitleOn() const { return isSubtitleOn_; }
  virtual void setIsSubtitleOn(bool on) { isSubtitleOn_ = on; }

 private:
  bool isPlayNAOn_ = true, isPlayBGMOn_ = true, isSubtitleOn_ = true;
};

// The entry scene: opens the story scene of a story code. Null for a code outside the library.
class EPSLoadingLayer : public kit::LoadingLayer {
 public:
  EPSLoadingLayer();
  static engine::Ptr<engine::Scene> sceneWith(int story, bool skipOpening);
  int getStoryCode() const { return getCode(); }
};
