// The bubble game's title and the place where the number range is chosen: a short opening on the
// first visit of an entry (the mascot flies in, the rainbow turns, the title call), then either three
// group bubbles leading to the ranges of each group or a single start button, with the parents' page,
// home and the settings panel in the header.
#pragma once

#include "games/ehmb/game.hpp"
#include "games/ehmb/settings_panel.hpp"

class EHMBTopLayer : public EHMBLayer, public EHMBSettingsLayerDelegate {
 public:
  static engine::Ptr<engine::Scene> scene();

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onEnter2();
  void createMenuEtc();
  void showMenuStart1st1();
  void showMenuStart1st2();
  void showMenuStart2nd1();
  void showMenuStart2nd2();

  void startButtonCallback(engine::Ref*);
  void menuStart1stCallback(engine::Ref* item);
  void menuStart1stCallback2();
  void menuStart2ndCallback(engine::Ref* item);
  void btnReturnMenuCallback(engine::Ref*);
  void btnReturnMenuCallback2();
  void btnHelpCallback(engine::Ref*);
  void btnHelpCallback2();
  void homeButtonCallback(engine::Ref*);
  void homeButtonCallback2();
  void btnSettingsCallback(engine::Ref*);
  void closeSettingsCallBack() override;
  void closeSettingsCallBack2();
  void goNextScene();

  int selectedGroup = 0;
  engine::Menu* headerMenu() const { return headerMenu_; }
  engine::Menu* firstMenu() const { return firstMenu_; }
  engine::Menu* secondMenu() const { return secondMenu_; }
  EHMBSettingsLayer* settingsPanel() const { return settingsPanel_; }
  engine::Sprite* rangeCaption() const { return rangeCaption_; }

 protected:
  void stayAfterFailedLeave() override;

 private:
  bool _press();
  engine::Ptr<engine::MenuItem> _item(engine::Rect normal, engine::Rect pressed, engine::Vec2 at,
                                      void (EHMBTopLayer::*handler)(engine::Ref*));

  engine::Layer* frontLayer_ = nullptr;
  engine::Sprite *rainbowSprite_ = nullptr, *mascotSprite_ = nullptr, *logoSprite_ = nullptr,
                 *rangeCaption_ = nullptr;
  EHMBSettingsLayer* settingsPanel_ = nullptr;
  engine::Menu *headerMenu_ = nullptr, *firstMenu_ = nullptr, *secondMenu_ = nullptr;
  engine::Ptr<engine::Texture> sheet_, start_;
};
