// The settings dialog over the title: two toggles, the model guide and the tracing screen's music.
// A toggle switches its option at once; close tells the title and takes the dialog away.
#pragma once

#include "games/eta/game.hpp"

class ETASettingDialogDelegate {
 public:
  virtual ~ETASettingDialogDelegate() = default;
  virtual void dismissSettingWithCancel() {}
  virtual void dismissSettingWithReturn() {}
};

class ETASettingDialogLayer : public ETABaseLayer {
 public:
  // Null when the dialog's sheet is missing.
  static engine::Ptr<ETASettingDialogLayer> create(ETASettingDialogDelegate* delegate);
  void setDelegate(ETASettingDialogDelegate* delegate) { delegate_ = delegate; }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void _controllButtons();

  void _btnCloseCallback(engine::Ref*);
  void _btnOtehonOnCallback(engine::Ref*) { _switch(true, true); }
  void _btnOtehonOffCallback(engine::Ref*) { _switch(true, false); }
  void _btnBGMOnCallback(engine::Ref*) { _switch(false, true); }
  void _btnBGMOffCallback(engine::Ref*) { _switch(false, false); }

  engine::MenuItem* guideOn() const { return guideOn_; }
  engine::MenuItem* guideOff() const { return guideOff_; }
  engine::MenuItem* musicOn() const { return musicOn_; }
  engine::MenuItem* musicOff() const { return musicOff_; }

 private:
  void _switch(bool guide, bool on);
  ETASettingDialogDelegate* delegate_ = nullptr;
  engine::MenuItem *guideOn_ = nullptr, *guideOff_ = nullptr, *musicOn_ = nullptr, *musicOff_ = nullptr;
};
