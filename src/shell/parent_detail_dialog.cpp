/*
 * Shows one family's picture card with a close button. The dialog counts as entering until the
 * card has grown to full size, and closing runs the other way: the card shrinks first, and only
 * then is the opener told through closeCallback.
 */
#include "shell/parent_detail_dialog.hpp"

#include "shell/frame.hpp"

using namespace engine;

Ptr<ECMParentDetailDialogLayer> ECMParentDetailDialogLayer::create(const std::string& family, Node* target,
                                                                   DialogListener complete,
                                                                   void* completeData, DialogListener close,
                                                                   void* closeData) {
  auto dialog = make<ECMParentDetailDialogLayer>();
  // Set before init, which builds the picture's file name from it: family "abc" loads
  // "ecm_parentdialog_abc.png".
  dialog->setParentGameName(family);
  dialog->setProtocol(target, std::move(complete), completeData, std::move(close), closeData);
  dialog->init();
  return dialog;
}

bool ECMParentDetailDialogLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  closeOnOutsideTap = true;
  contentLayer = addPictureCard(ecmImage("ecm_parentdialog_" + parentGameName + ".png"), 1, {140, 210},
                                [this](Ref* s) { _onBtnClose(s); });
  return true;
}

void ECMParentDetailDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  trackView("submenu_appdetail_" + parentGameName);
  // isEntering is cleared by the callback, not here, so the dialog still counts as entering while
  // the card grows.
  growContent(contentLayer, [this] { _onEnterTransitionDidFinish2(); });
}

void ECMParentDetailDialogLayer::_onEnterTransitionDidFinish2() {
  isEntering = false;
}

void ECMParentDetailDialogLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

void ECMParentDetailDialogLayer::_onBtnClose(Ref*) {
  // A press refused here starts no shrinking, so the opener is not told to close.
  if (!acceptPress()) return;
  shrinkContent(contentLayer, [this] { _onBtnCloseLater(); });
}

void ECMParentDetailDialogLayer::_onBtnCloseLater() {
  closeCallback();
}
