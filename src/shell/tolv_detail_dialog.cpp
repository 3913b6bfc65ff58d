/*
 * Shows one month's help picture as a card that grows in and shrinks out. Presses count once the
 * growth has ended, and the owner's close callback runs only after the shrinking has ended.
 */
#include "shell/tolv_detail_dialog.hpp"

#include <fmt/format.h>

using namespace engine;

Ptr<ECMTolvMonthlyDetailDialogLayer> ECMTolvMonthlyDetailDialogLayer::create(int month, Node* target,
                                                                             DialogListener complete,
                                                                             void* completeData,
                                                                             DialogListener close,
                                                                             void* closeData) {
  auto dialog = make<ECMTolvMonthlyDetailDialogLayer>();
  // The month must be set before init, which picks the picture by it: month 3 loads
  // "ecm_qzmenu_dialog_03.png".
  dialog->setMonthNo(month);
  dialog->setProtocol(target, std::move(complete), completeData, std::move(close), closeData);
  dialog->init();
  return dialog;
}

bool ECMTolvMonthlyDetailDialogLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  closeOnOutsideTap = true;
  contentLayer = addPictureCard(ecmImage(fmt::format("ecm_qzmenu_dialog_{:02d}.png", getMonthNo())), 0,
                                {140, 198}, [this](Ref* s) { _onBtnClose(s); });
  return true;
}

void ECMTolvMonthlyDetailDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  growContent(contentLayer, [this] { _onEnterLater(); });
}

void ECMTolvMonthlyDetailDialogLayer::_onEnterLater() {
  // Cleared when the card is fully grown, not when the transition ends.
  isEntering = false;
}

void ECMTolvMonthlyDetailDialogLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

void ECMTolvMonthlyDetailDialogLayer::_onBtnClose(Ref*) {
  // A second press during the shrinking is turned away here, so the close callback is not started
  // twice.
  if (!acceptPress()) return;
  shrinkContent(contentLayer, [this] { _onBtnCloseLater(); });
}

void ECMTolvMonthlyDetailDialogLayer::_onBtnCloseLater() {
  closeCallback();
}
