#include "shell/parent_detail_dialog.hpp"

#include "shell/frame.hpp"

using namespace engine;

Ptr<ECMParentDetailDialogLayer> ECMParentDetailDialogLayer::create(const std::string& family, Node* target,
                                                                   DialogListener complete,
                                                                   void* completeData, DialogListener close,
                                                                   void* closeData) {
  auto dialog = make<ECMParentDetailDialogLayer>();
  dialog->setParentGameName(family);
  dialog->setProtocol(target, std::move(complete), completeData, std::move(close), closeData);
  dialog->init();
  return dialog;
}

bool ECMParentDetailDialogLayer::init() {
  if (!ECMBaseDialogLayer::init()) return false;
  closeOnOutsideTap = true;
  Vec2 vs = visibleSize();
  auto content = Layer::create();
  contentLayer = content.get();
  addChild(content);
  std::string picture = ecmImage("ecm_parentdialog_" + parentGameName + ".png");
  if (auto s = createSprite(picture, Vec2{vs.x / 2, vs.y / 2})) content->addChild(s, 1);
  std::string normal = ecmImage("ecm_dialog_btn_close.png"),
              pressed = ecmImage("ecm_dialog_btn_close_on.png");
  auto close = createMenuItem(normal, pressed, Vec2{vs.x / 2 + 140, vs.y / 2 + 210},
                              [this](Ref* s) { _onBtnClose(s); });
  auto menu = Menu::create({close});
  menu->setPosition(0, 0);
  content->addChild(menu, 2);
  content->setScale(0);
  uncacheTextures({picture, normal, pressed});
  return true;
}

void ECMParentDetailDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseDialogLayer::onEnterTransitionDidFinish();
  trackView("submenu_appdetail_" + parentGameName);
  growContent(contentLayer, [this] { _onEnterTransitionDidFinish2(); });
}

void ECMParentDetailDialogLayer::_onEnterTransitionDidFinish2() {
  isEntering = false;
}

void ECMParentDetailDialogLayer::onExit() {
  ECMBaseDialogLayer::onExit();
}

void ECMParentDetailDialogLayer::_onBtnClose(Ref*) {
  if (!acceptPress()) return;
  shrinkContent(contentLayer, [this] { _onBtnCloseLater(); });
}

void ECMParentDetailDialogLayer::_onBtnCloseLater() {
  closeCallback();
}
