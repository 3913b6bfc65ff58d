/*
 * A dialog stores its opener's two listeners with their data pointers and later calls one of them,
 * passing itself as the node. Input is held back by the flags inherited from the base layer: a tap
 * on the background counts only once isEntering is false and no button is busy. Picture dialogs
 * build their card at scale 0, grow it on entry and shrink it before closing.
 */
#include "shell/base_dialog.hpp"

#include "engine/actions.hpp"
#include "engine/menu.hpp"
#include "shell/frame.hpp"

using namespace engine;

namespace {
constexpr float kGrowSeconds = 0.2f;
}

void ECMBaseDialogLayer::onEnterTransitionDidFinish() {
  ECMBaseLayer::onEnterTransitionDidFinish();
}
void ECMBaseDialogLayer::onExit() {
  ECMBaseLayer::onExit();
}

bool ECMBaseDialogLayer::init() {
  if (!ECMBaseLayer::init()) return false;
  // A derived dialog that must not close on an outside tap has to reset this after calling this
  // init, since a value set earlier is overwritten.
  closeOnOutsideTap = true;
  Vec2 vs = visibleSize();
  auto dim = LayerColor::create({0, 0, 0, kDimAlpha}, vs.x, vs.y);
  // The dimming layer itself is the button's normal picture, which makes the whole visible area
  // one menu item.
  auto item =
      MenuItemSprite::create(Ptr<Node>(dim), nullptr, [this](MenuItem* s) { outsideOfDialogCallback(s); });
  item->setPosition(vs.x / 2, vs.y / 2);
  auto menu = Menu::create({item});
  menu->setPosition(0, 0);
  addChild(menu, 0);
  return true;
}

void ECMBaseDialogLayer::setProtocol(Node* target, DialogListener complete, void* completeData,
                                     DialogListener close, void* closeDataArg) {
  setCallbackTarget(target);
  setCompleteEventListener(std::move(complete));
  setCompletedData(completeData);
  setCloseEventListener(std::move(close));
  setCloseData(closeDataArg);
}

void ECMBaseDialogLayer::completedCallback() {
  if (completeEventListener) {
    auto listener = completeEventListener;  // the listener may destroy this dialog
    listener(this, completedData);
  }
}

void ECMBaseDialogLayer::closeCallback() {
  if (closeEventListener) {
    // The copy keeps the function object alive while it runs, even if the listener destroys this
    // dialog and its members.
    auto listener = closeEventListener;
    listener(this, closeData);
  }
}

void ECMBaseDialogLayer::outsideOfDialogCallback(Ref*) {
  if (!closeOnOutsideTap || isEntering || isButtonBusy) return;
  // Setting the flag directly instead of through acceptPress closes the dialog at once, with no
  // button sound and no delay.
  isButtonBusy = true;
  Ptr<Node> keep(this);
  closeCallback();
}

void ECMBaseDialogLayer::growContent(Node* content, std::function<void()> then) {
  content->runAction(sequence({ease::exponentialInOut(scaleTo(kGrowSeconds, 1)), callFunc(std::move(then))}));
}

void ECMBaseDialogLayer::shrinkContent(Node* content, std::function<void()> then) {
  // `then` usually leads to the close listener, so the dialog is held until the callback has
  // finished.
  content->runAction(sequence({ease::exponentialInOut(scaleTo(kGrowSeconds, 0)), callFunc([this, then] {
                                 Ptr<Node> keep(this);
                                 then();
                               })}));
}

Layer* ECMBaseDialogLayer::addPictureCard(const std::string& picture, int pictureZ, Vec2 closeOffset,
                                          std::function<void(Ref*)> onClose) {
  Vec2 vs = visibleSize();
  auto content = Layer::create();
  // The dialog's child list now owns the layer, which is why a raw pointer can be returned at the
  // end. It stays valid as long as the layer remains a child.
  addChild(content);
  if (auto s = createSprite(picture, Vec2{vs.x / 2, vs.y / 2})) content->addChild(s, pictureZ);
  std::string normal = ecmImage("ecm_dialog_btn_close.png"),
              pressed = ecmImage("ecm_dialog_btn_close_on.png");
  // The offset counts from the screen centre: with a visible size of 480 by 320, an offset of
  // (100, 50) puts the button at (340, 210).
  auto close = createMenuItem(normal, pressed, Vec2{vs.x / 2 + closeOffset.x, vs.y / 2 + closeOffset.y},
                              std::move(onClose));
  auto menu = Menu::create({close});
  menu->setPosition(0, 0);
  // The button sits at z 2, so a pictureZ above 2 would draw the picture over it.
  content->addChild(menu, 2);
  content->setScale(0);
  uncacheTextures({picture, normal, pressed});
  return content.get();
}
