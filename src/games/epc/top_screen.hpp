// The game's first screen: on the first visit of an entry an opening (jingle, the sign drops, the
// title voice, the plate and the sign rise, the buttons fade in, a second voice); later visits show
// the finished screen at once. Free mode offers the three levels, otherwise one start button plays
// the entry's level. Help opens the parents' page, home leaves the game, settings slides in the panel.
#pragma once

#include <array>

#include "games/epc/game.hpp"
#include "games/epc/settings_panel.hpp"

class EPCTopLayer : public EPCLayer, public EPCSettingsLayerDelegate {
 public:
  static engine::Ptr<engine::Scene> scene();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void startButtonCallback(engine::Ref* sender);
  void btnHelpCallback(engine::Ref*);
  void homeButtonCallback(engine::Ref*);
  void btnSettingsCallback(engine::Ref*);
  void closeSettingsCallBack() override;

  void onEnter2();
  void onEnter3();
  void onEnter4();
  void onEnter5();
  void startButtonCallback2();
  void btnHelpCallback2();
  void closeSettingsCallBack2();
  void dammy(engine::Ref*) {}

  engine::Menu* topMenu() const { return topMenu_; }
  engine::Sprite* mascot() const { return mascotSprite_; }
  EPCSettingsLayer* settingsLayer() const { return settingsLayer_; }

 private:
  // The mascot's finished pose, where the opening leaves it and where a later visit shows it.
  void _standMascot();

  engine::Layer* board_ = nullptr;
  engine::Sprite *titlePlate_ = nullptr, *mascotSprite_ = nullptr, *titleSign_ = nullptr;
  std::array<engine::MenuItem*, 3> levelButtons_{};
  engine::Menu* topMenu_ = nullptr;
  EPCSettingsLayer* settingsLayer_ = nullptr;
  engine::Ptr<engine::Texture> sheet_;
};
