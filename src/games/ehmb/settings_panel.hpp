// The bubble game's settings panel: two switches, the spoken numbers and a vibration at every pop,
// written straight into the game's options. It slides in over the title and takes every touch.
#pragma once

#include "bridge/delegates.hpp"
#include "engine/menu.hpp"
#include "games/ehmb/game.hpp"

class EHMBSettingsLayerDelegate {
 public:
  virtual ~EHMBSettingsLayerDelegate() = default;
  virtual void closeSettingsCallBack() {}
};

class EHMBSettingsLayer : public EHMBLayer, public VDeviceBridgeBackKeyDelegate {
 public:
  static engine::Ptr<EHMBSettingsLayer> create(EHMBSettingsLayerDelegate* delegate);
  bool initWithTarget(EHMBSettingsLayerDelegate* delegate);

  void btnSuusyouCallback(engine::Ref*);
  void btnVibrateCallback(engine::Ref*);
  void btnCloseCallback(engine::Ref*);
  void backKeyCallback() override;

  engine::MenuItemToggle* voiceToggle() const { return voiceToggle_; }
  engine::MenuItemToggle* vibrateToggle() const { return vibrateToggle_; }
  engine::Menu* buttonMenu() const { return buttonMenu_; }

 private:
  void _flip(engine::MenuItemToggle* toggle, bool& flag);
  engine::Layer* frontLayer_ = nullptr;
  EHMBSettingsLayerDelegate* delegate_ = nullptr;
  engine::MenuItemToggle *voiceToggle_ = nullptr, *vibrateToggle_ = nullptr;
  engine::Menu* buttonMenu_ = nullptr;
};
