// The base of the full-screen pages for grown-ups: a cream background, the header of the page type and
// a corner button (close or back) that hands the page to its opener's close listener.
#pragma once

#include "shell/base_dialog.hpp"

class ECMBaseConfigLayer : public ECMBaseDialogLayer {
 public:
  explicit ECMBaseConfigLayer(int pageType);

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool init() override;

  int getPageType() const { return pageType; }

  void _btnTojiruCallback(engine::Ref* sender);
  void _btnTojiruCallbackLater();

  struct Look {
    const char* header;
    bool backButton;
    const char* screen;  // analytics screen name, or null
  };
  static Look lookOf(int pageType);

 private:
  const int pageType;
};
