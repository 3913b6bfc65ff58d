#include "shell/tolv_detail_dialog.hpp"

#include <fmt/format.h>

using namespace engine;

Ptr<ECMTolvMonthlyDetailDialogLayer> ECMTolvMonthlyDetailDialogLayer::create(int month, Node* target,
                                                                             DialogListener complete,
                                                                             void* completeData,
                                                                             DialogListener close,
                                                                             void* closeData) {
  auto dialog = make<ECMTolvMonthlyDetailDialogLayer>();
  dialog->setMonthNo(month);
  dialog->setProtocol(target, std::move(complete), completeData, std::move(close), closeData);
  dialog->init();
  return dialog;
}

bool ECMTolvMonthlyDetailDialogLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  closeOnOutsideTap = true;
  Vec2 vs = visibleSize();
  auto content = Layer::create();
  contentLayer = content.get();
  addChild(content);
  std::string picture = ecmImage(fmt::format("ecm_qzmenu_dialog_{:02d}.png", getMonthNo()));
  if (auto s = createSprite(picture, Vec2{vs.x / 2, vs.y / 2})) content->addChild(s, 0);
  std::string normal = ecmImage("ecm_dialog_btn_close.png"),
              pressed = ecmImage("ecm_dialog_btn_close_on.png");
  auto close = createMenuItem(normal, pressed, Vec2{vs.x / 2 + 140, vs.y / 2 + 198},
                              [this](Ref* s) { _onBtnClose(s); });
  auto menu = Menu::create({close});
  menu->setPosition(0, 0);
  content->addChild(menu, 2);
  content->setScale(0);
  uncacheTextures({picture, normal, pressed});
  return true;
}

void ECMTolvMonthlyDetailDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  growContent(contentLayer, [this] { _onEnterLater(); });
}

void ECMTolvMonthlyDetailDialogLayer::_onEnterLater() {
  isEntering = false;
}

void ECMTolvMonthlyDetailDialogLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

void ECMTolvMonthlyDetailDialogLayer::_onBtnClose(Ref*) {
  if (!acceptPress()) return;
  shrinkContent(contentLayer, [this] { _onBtnCloseLater(); });
}

void ECMTolvMonthlyDetailDialogLayer::_onBtnCloseLater() {
  closeCallback();
}
