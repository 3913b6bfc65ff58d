// The help picture of one month of the monthly menu, with a close button.
#pragma once

#include "shell/base_dialog.hpp"

// Carries the month number from create into init and keeps a non-owning pointer to the card that
// the opening and closing animations work on. Objects should come from create, which sets month
// and callbacks before init needs them.
class ECMTolvMonthlyDetailDialogLayer : public ECMBaseDialogLayer {
 public:
  static engine::Ptr<ECMTolvMonthlyDetailDialogLayer> create(int month, engine::Node* target,
                                                             DialogListener complete, void* completeData,
                                                             DialogListener close, void* closeData);
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  virtual int getMonthNo() const { return monthNo; }
  virtual void setMonthNo(int month) { monthNo = month; }

  void _onBtnClose(engine::Ref* sender);

 private:
  void _onEnterLater();
  void _onBtnCloseLater();

  int monthNo = 0;
  engine::Node* contentLayer = nullptr;
};
