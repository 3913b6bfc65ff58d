// The bubble game's own names for the kit's pieces: its sound manager, options store, base layer,
// pause dialog, entry scene and file paths. Each holds only what differs from the kit.
#pragma once

#include <string>

#include "app/sound_manager.hpp"
#include "bridge/delegates.hpp"
#include "engine/label.hpp"
#include "engine/menu.hpp"
#include "engine/ref.hpp"
#include "games/kit/base_layer.hpp"
#include "games/kit/game_util.hpp"
#include "games/kit/loading_layer.hpp"
#include "games/kit/pause_layer.hpp"
#include "games/kit/singleton.hpp"

struct EHMBSoundModule;
using EHMBSoundManager = VSoundManagerOf<EHMBSoundModule, false>;

// Where the game's one pack keeps its files.
struct EHMBUtil : kit::FlatPaths<EHMBUtil> {
  static constexpr const char* kImages = "EHMB/images/";
  static constexpr const char* kSounds = "EHMB/sounds/";
  // The two parts joined, whatever their length.
  static std::string getResourcesPath(const std::string& first, const std::string& second) {
    return first + second;
  }
};

// System-font labels in the game's one font, left and top aligned, in the engine's default colour.
struct EHMBLabelUtils {
  static constexpr const char* kFont = "Helvetica";
  static constexpr int kTitleSize = 20, kEtcSize = 16;
  static engine::Ptr<engine::Label> createTitleLabel(const std::string& text) {
    return engine::Label::createWithSystemFont(text, kFont, kTitleSize);
  }
  static engine::Ptr<engine::Label> createEtcLabel(const std::string& text, int size = kEtcSize) {
    return engine::Label::createWithSystemFont(text, kFont, static_cast<float>(size));
  }
  static engine::Ptr<engine::Label> createEtcLabel(const std::string& text, int size, engine::Size dimensions,
                                                   engine::TextHAlign align) {
    return engine::Label::createWithSystemFont(text, kFont, static_cast<float>(size), dimensions, align,
                                               engine::TextVAlign::Top);
  }
  static engine::Ptr<engine::MenuItemLabel> createMenuItemLabel(const std::string& text,
                                                                engine::MenuItem::Callback callback) {
    return engine::MenuItemLabel::create(createEtcLabel(text), std::move(callback));
  }
};

// The game's options, in memory only: filled by the entry scene on every entry, changed by the title
// and the settings panel, and forgotten when the game is left through its home button.
class EHMBDataStore : public kit::Singleton<EHMBDataStore> {
 public:
  bool isFullMenu = true;
  int mode = 1;
  bool isNumberVoice = true;
  bool isVibrate = false;
  bool isTitleShown = false;
};

// The thin base of the game's screens: guard flags, all-at-once touches, the delayed effect and the
// step that leaves the game with its store, sound manager and pictures.
class EHMBLayer : public kit::ThinLayer {
 public:
  // The first finger has moved more than this share of the visible width or height since it began.
  static constexpr float kMoveShare = 0.011f;

  // The first finger is dragging rather than tapping; cleared when it ends or is cancelled.
  bool isTouchMoving = false;

  bool init() override {
    isButtonBusy = false;
    isEntering = true;
    isTouchMoving = false;
    listenToAllTouches();
    return true;
  }
  // A screen that handles touches itself calls these first, so that isTouchMoving stays true to the
  // finger.
  void onTouchesBegan(std::vector<engine::Touch*> touches) override;
  void onTouchesMoved(std::vector<engine::Touch*> touches) override;
  void onTouchesEnded(std::vector<engine::Touch*> touches) override;
  void onTouchesCancelled(std::vector<engine::Touch*> touches) override;
  void goHome();
  void playEffectWithDelay(float seconds, std::string path);
};

using EHMBPauseDelegate = kit::PauseDelegate;

class EHMBPauseLayer : public kit::ThinPauseLayer {
 public:
  using kit::ThinPauseLayer::ThinPauseLayer;
  static constexpr const char* kSheet = "ehmb_dialog_back.png";
  static engine::Ptr<EHMBPauseLayer> create() { return create(nullptr); }
  static engine::Ptr<EHMBPauseLayer> create(EHMBPauseDelegate* delegate) {
    return createWith<EHMBPauseLayer>(delegate, kit::pause_layouts::kStacked, EHMBUtil::image(kSheet));
  }
};

// The entry scene: writes the entry code into the store and opens the title 0.4 s after it entered.
class EHMBLoadingLayer {
 public:
  static constexpr int kFullMenu = 100;
  static constexpr float kWait = 0.4f;
  static engine::Ptr<engine::Scene> sceneWith(int code, bool skipOpening);
  static engine::Ptr<engine::Scene> scene() { return sceneWith(kFullMenu, false); }
};
