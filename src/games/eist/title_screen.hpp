// The title of the quiz show, staged as the opening of a TV show: the curtains open, the stage lights
// up, the title and the category's subtitle appear under two roaming spotlights, and then the menu:
// start, home, the music setting and the parents' page. Coming back inside the game skips the opening.
#pragma once

#include "games/eist/game.hpp"
#include "games/eist/settings_dialog.hpp"

class EISTTitleCreditLayer : public EISTBaseLayer, public EISTSettingDialogDelegate {
 public:
  static engine::Ptr<engine::Scene> sceneWith(int category, bool skipOpening);
  static engine::Ptr<engine::Scene> sceneWithSkipTitle(int category);

  bool init() override;
  void _initWith(int category, bool skipOpening);
  void onEnterTransitionDidFinish() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;
  std::string _createSubtitleImgFileName() const;
  std::string _createSubtitleVoiceFileName() const;

  void _onEnterLater();
  void _onEnterLater2();
  void _onEnterLater3();
  void _onEnterLater4();
  void _onEnterLater5();
  void _onEnterLater6();
  void _onEnterLater7();
  void _onEnterLater8();
  void _onEnterLater9();
  void _onEnterWithoutAnimation();
  void _SpotLightAnimation();

  void _btnStartCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnConfigCallback(engine::Ref*);
  void _btnHelpCallback(engine::Ref*);
  void _btnStartCallbackLater();
  void _btnHomeCallbackLater();
  void dismissSettingWithCancel() override;
  void dismissSettingWithReturn() override;

  int categoryCode = 0;
  bool isSkipOpening = false;
  engine::Menu* titleMenu() const { return titleMenu_; }
  engine::Sprite* titleSprite() const { return titleSprite_; }
  engine::Sprite* subtitleSprite() const { return subtitleSprite_; }

 private:
  void _next(float seconds, void (EISTTitleCreditLayer::*step)());
  engine::Sprite *haikei01Sprite_ = nullptr, *haikei02Sprite_ = nullptr, *haikei03Sprite_ = nullptr,
                 *curtainLeftSprite_ = nullptr, *curtainRightSprite_ = nullptr,
                 *spotlightSitaSprite_ = nullptr, *spotlightMaru1Sprite_ = nullptr,
                 *spotlightMaru2Sprite_ = nullptr, *mikeBackSprite_ = nullptr, *mikeFrontSprite_ = nullptr,
                 *lumekoBackSprite_ = nullptr, *lumekoFrontSprite_ = nullptr, *audienceSprite_ = nullptr,
                 *titleSprite_ = nullptr, *subtitleSprite_ = nullptr;
  engine::Menu* titleMenu_ = nullptr;
  engine::Ptr<engine::Texture> lumekoSheet_, audienceSheet_;
};
