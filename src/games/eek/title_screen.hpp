// The title of one category: a short opening (sound, bouncing logo, the title call and the category's
// spoken subtitle), then five buttons: play, memorize, home, help, and a panel that switches the play
// screen's music on and off.
#pragma once

#include "games/eek/game.hpp"

class EEKTitleCreditLayer : public EEKBaseLayer {
 public:
  // Null for a category the game does not have.
  static engine::Ptr<engine::Scene> sceneWith(int category, bool skipOpening);
  static engine::Ptr<engine::Scene> sceneWithSkipTitle(int category);

  bool init() override;
  void _initWith(int category, bool skipOpening);
  void onEnterTransitionDidFinish() override;

  void _preLoadSounds() override;
  void _unLoadSounds() override;

  std::string _createSubtitleImgFileName() const;
  std::string _createSubtitleVoiceFileName() const;
  void _controllConfigButtons();
  void _jumpNorvikAndLumeko();

  void _btnStartCallback(engine::Ref*);
  void _btnOboeruCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnHelpCallback(engine::Ref*);
  void _btnConfigCallback(engine::Ref*);
  void _btnConfigBGMONPlusCallback(engine::Ref*) { _switchMusic(false); }
  void _btnConfigBGMONMinusCallback(engine::Ref*) { _switchMusic(true); }
  void _btnConfigBGMOFFPlusCallback(engine::Ref*) { _switchMusic(true); }
  void _btnConfigBGMOFFMinusCallback(engine::Ref*) { _switchMusic(false); }
  void _btnConfigCloseCallback(engine::Ref*);
  void _btnStartCallbackLater();
  void _btnOboeruCallbackLater();
  void _btnHomeCallbackLater();

  int category() const { return category_; }
  bool isConfigLocked = true;

 private:
  void _onEnterLater();
  void _onEnterLater6();
  void _onEnterLater7();
  void _onEnterLater8();
  void _onEnterWithoutAnimation();
  void _switchMusic(bool on);
  void _leaveAfterClick(void (EEKTitleCreditLayer::*next)());
  // Fades into the next screen; where it could not be built, the title stays and answers again.
  void _fadeIntoOrStay(engine::Ptr<engine::Scene> next);

  int category_ = 0;
  bool skipOpening_ = false;
  engine::Sprite *logo_ = nullptr, *subtitle_ = nullptr, *right_ = nullptr, *left_ = nullptr,
                 *panel_ = nullptr;
  engine::Menu *mainMenu_ = nullptr, *panelMenu_ = nullptr;
  engine::MenuItem *onPlus_ = nullptr, *onMinus_ = nullptr, *offPlus_ = nullptr, *offMinus_ = nullptr;
};
