// The book frame over the pages: the overlay, the page frame, the two doors that open on the title
// page and shut at the end, the title banner, the pager, the swipe finger and the ending's stamp. It
// holds every button of the reader and runs the opening and the ending as timed sequences.
#pragma once

#include "games/eps/game.hpp"
#include "games/eps/settings_dialog.hpp"

class EPSMainLayer;

class EPSFrameLayer : public EPSBaseLayer, public EPSSettingDialogDelegate, public EPSPauseDelegate {
 public:
  bool init() override;
  void initWith(EPSMainLayer* story);
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void setIsSwipeFingerVisible(bool visible);
  void refreshPager();
  void closeDoorAndEnd();
  engine::Vec2 _getPagerPos(int page) const;

  void dismissSettingsWithCancel() override;
  void dismissSettingsWithReturn() override;
  void dismissPauseWithCancel() override;
  void dismissPauseWithReturn() override;

  void _btnStartCallback(engine::Ref*);
  void _btnHomeCallback(engine::Ref*);
  void _btnConfigCallback(engine::Ref*);
  void _btnForParentCallback(engine::Ref*);
  void _btnPauseCallback(engine::Ref*);
  void _btnPlayVoiceCallback(engine::Ref*);
  void _btnGoTitleFromEndCallback(engine::Ref*);

  // What the screen shows, for the screens' tests.
  engine::Menu* titleMenu() const { return titleMenu_; }
  engine::Menu* playMenu() const { return playMenu_; }
  engine::Menu* endMenu() const { return endMenu_; }
  engine::Sprite* swipeFinger() const { return swipeFinger_; }
  engine::Sprite* currentDot() const { return currentPageDot_; }
  engine::Sprite* stamp() const { return stamp_; }

 private:
  void _onEnterWithoutAnimation();
  void _onEnterLater();
  void _onEnterLater2();
  void _onEnterLater3();
  void _onEnterLater4();
  void _onEnterLater5();
  void _onEnterLater6();
  void _showTitleButtons();
  void _btnStartCallbackLater();
  void _btnStartCallbackLater2();
  void _btnHomeCallbackLater();
  void _btnPlayVoiceCallbackLater();
  void _btnGoTitleLater();
  void _closeDoorAndEndLater();
  void _closeDoorAndEndLater2();
  void _closeDoorAndEndLater3();
  void _closeDoorAndEndLater4();
  void _closeDoorAndEndLater5();

  EPSMainLayer* storyLayer_ = nullptr;
  int storyCode_ = 0;
  float cx_ = 0, cy_ = 0;
  engine::Sprite *swipeFinger_ = nullptr, *leftDoor_ = nullptr, *rightDoor_ = nullptr, *pageFrame_ = nullptr;
  engine::Sprite *titleBanner_ = nullptr, *stamp_ = nullptr, *currentPageDot_ = nullptr;
  engine::Menu* titleMenu_ = nullptr;
  engine::MenuItem *startItem_ = nullptr, *homeItem_ = nullptr, *settingsItem_ = nullptr,
                   *forParentsItem_ = nullptr;
  engine::Menu* playMenu_ = nullptr;
  engine::MenuItem *pauseItem_ = nullptr, *replayItem_ = nullptr;
  engine::Menu* endMenu_ = nullptr;
  engine::MenuItem *backToTitleItem_ = nullptr, *endHomeItem_ = nullptr;
};
