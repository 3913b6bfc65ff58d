// The title of the game: a short opening (jingle, the mascot raising its head, the logo flashing while
// a shooting star crosses with a sparkling trail, the spoken title), then five buttons: choose a
// letter, a random letter, home, settings and help. Twenty-five stars glow over the night sky.
#pragma once

#include "games/eta/game.hpp"
#include "games/eta/settings_dialog.hpp"
#include "games/eta/stars.hpp"

class _eta_tc_Logo : public engine::Sprite {
 public:
  static engine::Ptr<_eta_tc_Logo> createLogo(engine::Ptr<engine::Texture> texture, engine::Rect rect);
  void flash();
  void flashWithoutAnimation();
};

class _eta_tc_Lumeko : public engine::Sprite {
 public:
  static engine::Ptr<_eta_tc_Lumeko> createLumeko(engine::Ptr<engine::Texture> texture, engine::Rect rect);
  void upHead();
  void upHeadWithoutAnimation();
};

class ETATitleCreditLayer : public ETABaseLayer, public ETASettingDialogDelegate {
 public:
  ~ETATitleCreditLayer() override;
  // Null when the screen's pictures are missing.
  static engine::Ptr<engine::Scene> sceneWith(int level, bool skipOpening);
  static engine::Ptr<engine::Scene> sceneWithSkipTitle(int level, int isSmall);
  void _initWith(int level, bool skipOpening) {
    level_ = level;
    skipOpening_ = skipOpening;
  }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void _preLoadSounds() override;
  void _unLoadSounds() override;

  void _btnSelectCallback(engine::Ref*);
  void _btnOmakaseCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnSettingsCallback(engine::Ref*);
  void _btnHelpCallback(engine::Ref*);
  void dismissSettingWithCancel() override;
  void dismissSettingWithReturn() override;

  int level() const { return level_; }
  engine::Menu* menu() const { return menu_; }

 private:
  void _onEnterWait();
  void _onEnterWithoutAnimation();
  void _onEnterCallbackA();
  void _onEnterCallbackA2();
  void _onEnterCallbackB();
  void _onEnterCallbackB2();
  void _leaveAfterClick(std::function<void()> next);
  void _btnSelectCallbackLater();
  void _btnOmakaseCallbackLater();
  void _btnHomeCallbackLater();
  engine::Ptr<_eta_mj_BackgroundStar> _createBackgroundStar(engine::Vec2 position);

  int level_ = 0;
  bool skipOpening_ = false;
  _eta_tc_Logo* logo_ = nullptr;
  _eta_tc_Lumeko* mascot_ = nullptr;
  engine::Sprite* shootingStar_ = nullptr;
  engine::Menu* menu_ = nullptr;
  engine::Ptr<engine::SpriteBatchNode> starBatch_;
};
