// The greeting game's own names for the kit's pieces: its base layer, sound manager, settings and entry
// scene. Each holds only what differs from the kit.
#pragma once

#include "app/sound_manager.hpp"
#include "engine/ref.hpp"
#include "games/egr/catalogue.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/singleton.hpp"

struct EGRSoundModule;
using EGRSoundManager = VSoundManagerOf<EGRSoundModule>;

class EGRBaseLayer : public kit::BaseLayer {};

// Music and scoring, kept in memory for the rest of the process once asked for: they carry from one
// visit of the game to the next and are lost when the app ends.
class EGRDataStore : public kit::Singleton<EGRDataStore> {
 public:
  virtual bool getIsPlayBGMOn() const { return isPlayBGMOn_; }
  virtual void setIsPlayBGMOn(bool on) { isPlayBGMOn_ = on; }
  virtual bool getIsSaitenOn() const { return isSaitenOn_; }
  virtual void setIsSaitenOn(bool on) { isSaitenOn_ = on; }

 private:
  bool isPlayBGMOn_ = true, isSaitenOn_ = true;
};

// The entry scene: opens the title of a greeting pattern. Null for a pattern outside the library.
class EGRLoadingLayer : public kit::LoadingLayer {
 public:
  EGRLoadingLayer();
  static engine::Ptr<engine::Scene> sceneWith(int pattern, bool skipOpening);
  int getPatternCode() const { return getCode(); }
};

namespace egr {
EGRSoundManager& sounds();
void playCommon(const char* file);
inline constexpr const char* kButtonSound = "egr_buttonclick.mp3";
}  // namespace egr
