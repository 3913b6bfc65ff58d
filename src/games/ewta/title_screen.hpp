// The title: the game's background with its board, five tails that wag when touched, a figure peeking
// over the board, and start, help, home and settings; the settings panel switches the search scene's
// music. Opened from the entry scene it plays a jingle, and 1.2 s later the title call with the buttons.
#pragma once

#include <array>

#include "engine/events.hpp"
#include "games/ewta/game.hpp"

class _ewta_tc_TailSprite : public engine::Sprite {
 public:
  static constexpr int kShakeTag = 100;
  static engine::Ptr<_ewta_tc_TailSprite> createWithTexture(engine::Ptr<engine::Texture> texture,
                                                            engine::Rect rect);
  // A wag turns the tail by relative steps from wherever it stands: touched mid-wag, the tail stops
  // where it is and wags from there, so its rest may end up off the angle it was placed at.
  void startShakeTail();
  bool containsTouchLocation(const engine::Touch& touch) const;
};

class EWTATitleCreditLayer : public EWTABaseLayer {
 public:
  // Null when the title's pictures are missing.
  static engine::Ptr<engine::Scene> sceneWith(bool skipOpening);
  static engine::Ptr<engine::Scene> sceneWithSkipTitle();
  void _initWith(bool skip) { isSkipOpening = skip; }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  virtual void onTouchesBegan(std::vector<engine::Touch*> touches);

  void _btnStartCallback(engine::Ref*);
  void _btnHelpCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnSettingsCallback(engine::Ref*);
  void _btnConfigBGMONPlusCallback(engine::Ref*) { _setMusic(false); }
  void _btnConfigBGMONMinusCallback(engine::Ref*) { _setMusic(true); }
  void _btnConfigBGMOFFPlusCallback(engine::Ref*) { _setMusic(true); }
  void _btnConfigBGMOFFMinusCallback(engine::Ref*) { _setMusic(false); }
  void _btnConfigCloseCallback(engine::Ref*);

  // What tests and a play-through read.
  bool skipOpening() const { return isSkipOpening; }
  bool configBusy() const { return isConfigBusy; }
  const std::array<_ewta_tc_TailSprite*, 5>& tails() const { return tailSprites; }
  engine::Menu* mainButtons() const { return mainMenu; }
  engine::Menu* configButtons() const { return configMenu; }
  engine::Sprite* configPanel() const { return configPanelSprite; }
  engine::MenuItem* startItem() const { return start_; }
  engine::MenuItem* helpItem() const { return help_; }
  engine::MenuItem* homeItem() const { return home_; }
  engine::MenuItem* settingsItem() const { return settings_; }
  engine::MenuItem* musicOnPlus() const { return btnConfigBGMONPlus; }
  engine::MenuItem* musicOnMinus() const { return btnConfigBGMONMinus; }
  engine::MenuItem* musicOffPlus() const { return btnConfigBGMOFFPlus; }
  engine::MenuItem* musicOffMinus() const { return btnConfigBGMOFFMinus; }
  engine::MenuItem* configClose() const { return btnConfigClose; }

 private:
  void _btnStartCallbackLater();
  void _btnHomeCallbackLater();
  void _onEnterLater();
  void _onEnterWithoutAnimation();
  void _controllConfigButtons();
  void _setMusic(bool on);

  bool isConfigBusy = true;
  bool isSkipOpening = false;
  std::array<_ewta_tc_TailSprite*, 5> tailSprites{};
  engine::Sprite* peekSprite = nullptr;
  engine::Menu* mainMenu = nullptr;
  engine::Sprite* configPanelSprite = nullptr;
  engine::Menu* configMenu = nullptr;
  engine::MenuItem *start_ = nullptr, *help_ = nullptr, *home_ = nullptr, *settings_ = nullptr;
  engine::MenuItem *btnConfigBGMONPlus = nullptr, *btnConfigBGMONMinus = nullptr,
                   *btnConfigBGMOFFPlus = nullptr, *btnConfigBGMOFFMinus = nullptr, *btnConfigClose = nullptr;
  engine::Vec2 peekRest_;  // where the figure stands before start lifts it
  bool listening_ = false;
};
