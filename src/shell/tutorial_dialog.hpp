// The first-run tutorial: four full-screen picture pages and one "next" button; the press after the
// last page shrinks the dialog away and reports "closed".
#pragma once

#include "shell/base_dialog.hpp"

class ECMTutorialDialogLayer : public ECMBaseDialogLayer {
 public:
  static constexpr int kPages = 4;

  static engine::Ptr<ECMTutorialDialogLayer> create(engine::Node* target, DialogListener complete,
                                                    void* completeData, DialogListener close,
                                                    void* closeData);
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void _onBtnNext(engine::Ref* sender);
  int shownPages() const { return pageCount; }

 private:
  void _dispNext();
  void _dispNextLater();
  void _onBtnCloseLater();
  void _onEnterTransitionDidFinish2();

  engine::Node* contentLayer = nullptr;
  engine::Sprite* currentPage = nullptr;
  engine::Sprite* incomingPage = nullptr;
  engine::MenuItem* nextButton = nullptr;
  int pageCount = 0;
};
