// The game's settings panel: one setting, the music of the question screen, as two lamps (on and off)
// of which the lit one marks the setting, and a close button. It slides in over the top screen, takes
// every touch while it is there, and tells the top screen when it is to close.
#pragma once

#include "bridge/delegates.hpp"
#include "engine/menu.hpp"
#include "games/epc/game.hpp"

class EPCSettingsLayerDelegate {
 public:
  virtual ~EPCSettingsLayerDelegate() = default;
  virtual void closeSettingsCallBack() {}
};

class EPCSettingsLayer : public EPCLayer, public VDeviceBridgeBackKeyDelegate {
 public:
  static engine::Ptr<EPCSettingsLayer> create(EPCSettingsLayerDelegate* delegate);
  bool initWithTarget(EPCSettingsLayerDelegate* delegate);

  void btnBGMCallback(engine::Ref*);
  void btnCloseCallback(engine::Ref*);
  void backKeyCallback() override;
  void dammy(engine::Ref*) {}

  engine::MenuItemToggle* bgmOnToggle() const { return bgmOnToggle_; }
  engine::MenuItemToggle* bgmOffToggle() const { return bgmOffToggle_; }

 private:
  void _showSetting();

  engine::Layer* panelLayer_ = nullptr;
  EPCSettingsLayerDelegate* delegate_ = nullptr;
  engine::MenuItemToggle *bgmOnToggle_ = nullptr, *bgmOffToggle_ = nullptr;
};
