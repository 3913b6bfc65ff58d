// The quiz show's settings dialog: one switch, whether the quiz and the result show play their music,
// and a close button. It takes every touch below it and reports its closing to its opener.
#pragma once

#include "games/eist/game.hpp"

class EISTSettingDialogDelegate {
 public:
  virtual ~EISTSettingDialogDelegate() = default;
  virtual void dismissSettingWithCancel() {}
  virtual void dismissSettingWithReturn() {}
};

class EISTSettingDialogLayer : public EISTBaseLayer {
 public:
  static engine::Ptr<EISTSettingDialogLayer> create(EISTSettingDialogDelegate* delegate);
  void setDelegate(EISTSettingDialogDelegate* delegate) { delegate_ = delegate; }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void _controllButtons();
  void _btnCloseCallback(engine::Ref*);
  void _btnBGMOnCallback(engine::Ref*);
  void _btnBGMOffCallback(engine::Ref*);

  engine::MenuItem* bgmOnItem() const { return bgmOnItem_; }
  engine::MenuItem* bgmOffItem() const { return bgmOffItem_; }

 private:
  void _switch(bool on);
  EISTSettingDialogDelegate* delegate_ = nullptr;
  engine::MenuItem *bgmOnItem_ = nullptr, *bgmOffItem_ = nullptr;
};
