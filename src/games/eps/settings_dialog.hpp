// The reader's settings dialog over the title page: narration, music and subtitles, each on or off.
// A change is read where the switch is next used: music at the start button, subtitles when the next
// page is built, narration at the next page's narration.
#pragma once

#include "games/eps/game.hpp"

// The opener of the dialog; told once when it closes.
class EPSSettingDialogDelegate {
 public:
  virtual ~EPSSettingDialogDelegate() = default;
  virtual void dismissSettingsWithCancel() {}
  virtual void dismissSettingsWithReturn() {}
};

class EPSSettingDialogLayer : public EPSBaseLayer {
 public:
  static engine::Ptr<EPSSettingDialogLayer> create(EPSSettingDialogDelegate* delegate);
  void setDelegate(EPSSettingDialogDelegate* delegate) { delegate_ = delegate; }

  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void _btnCloseCallback(engine::Ref*);
  void _btnPlayOnCallback(engine::Ref*) { _switch(&EPSDataStore::setIsPlayNAOn, true); }
  void _btnPlayOffCallback(engine::Ref*) { _switch(&EPSDataStore::setIsPlayNAOn, false); }
  void _btnBGMOnCallback(engine::Ref*) { _switch(&EPSDataStore::setIsPlayBGMOn, true); }
  void _btnBGMOffCallback(engine::Ref*) { _switch(&EPSDataStore::setIsPlayBGMOn, false); }
  void _btnSubtitleOnCallback(engine::Ref*) { _switch(&EPSDataStore::setIsSubtitleOn, true); }
  void _btnSubtitleOffCallback(engine::Ref*) { _switch(&EPSDataStore::setIsSubtitleOn, false); }
  void _controllButtons();

  // The items of the three rows: on and off of narration, music and subtitles.
  engine::MenuItem* rowItem(int row, bool on) const { return rows_[row][on ? 0 : 1]; }
  engine::MenuItem* closeItem() const { return close_; }

 private:
  void _switch(void (EPSDataStore::*set)(bool), bool on);

  EPSSettingDialogDelegate* delegate_ = nullptr;
  engine::MenuItem* close_ = nullptr;
  engine::MenuItem* rows_[3][2] = {};
};
