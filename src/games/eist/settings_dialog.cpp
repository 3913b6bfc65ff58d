/*
 * Lays a dimmed panel over its opener and lets the player switch the quiz music on or off. The
 * setting itself lives in EISTDataStore, and the two music buttons are only a view of it: a press
 * on either goes through _switch, which writes the store and then redraws the pair from it.
 * Closing tells the delegate and takes the dialog off its parent.
 */
#include "games/eist/settings_dialog.hpp"

#include "app/util/common_util.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

Ptr<EISTSettingDialogLayer> EISTSettingDialogLayer::create(EISTSettingDialogDelegate* delegate) {
  auto dialog = kit::createScreen<EISTSettingDialogLayer>();
  if (dialog) dialog->setDelegate(delegate);
  return dialog;
}

bool EISTSettingDialogLayer::init() {
  if (!EISTBaseLayer::init()) return false;
  VCommonUtil::setModalPriority(this);
  auto& cache = Director::instance().textureCache();
  std::string file = EISTUtil::commonImage("eist_settings.png");
  auto sheet = cache.addImage(file);
  auto size = Director::instance().getVisibleSize();
  Vec2 M{size.width / 2, size.height / 2};
  addChild(engine::LayerColor::create({0, 0, 0, 127}, size.width, size.height));
  if (auto panel = createSprite(sheet, Rect{0, 0, 260, 200}, M)) addChild(panel);
  auto close = createMenuItem(sheet, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, M + Vec2{121, 85},
                              [this](engine::MenuItem* i) { _btnCloseCallback(i); });
  // The two music buttons share one spot on the panel, so one of them has to be hidden;
  // _controllButtons decides which as soon as both exist.
  auto on = createMenuItem(sheet, Rect{260, 119, 202, 32}, Rect{260, 156, 202, 32}, M + Vec2{0, -20},
                           [this](engine::MenuItem* i) { _btnBGMOnCallback(i); });
  auto off = createMenuItem(sheet, Rect{260, 45, 202, 32}, Rect{260, 82, 202, 32}, M + Vec2{0, -20},
                            [this](engine::MenuItem* i) { _btnBGMOffCallback(i); });
  bgmOnItem_ = on.get(), bgmOffItem_ = off.get();
  addChild(kit::menuOf({close, on, off}));
  _controllButtons();
  cache.removeTextureForKey(file);
  return true;
}

void EISTSettingDialogLayer::onEnterTransitionDidFinish() {
  EISTBaseLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void EISTSettingDialogLayer::onExit() {
  // The delegate is a plain pointer the dialog does not own, so it is dropped on leaving the
  // stage.
  delegate_ = nullptr;
  EISTBaseLayer::onExit();
}

void EISTSettingDialogLayer::_controllButtons() {
  bool on = EISTDataStore::instance()->getIsPlayBGMOn();
  // The visible button is the one that would change something: while the music is on, the on
  // button hides and the off button shows.
  if (bgmOnItem_) bgmOnItem_->setVisible(!on);
  if (bgmOffItem_) bgmOffItem_->setVisible(on);
}

void EISTSettingDialogLayer::_btnCloseCallback(engine::Ref*) {
  if (!beginPress()) return;
  // Removal can release the last other reference to this dialog while its own callback is still
  // running, so one is held until the end. The delegate is told first because onExit clears the
  // pointer.
  Ptr<EISTSettingDialogLayer> keep(this);
  if (delegate_) delegate_->dismissSettingWithCancel();
  removeFromParent(true);
}

void EISTSettingDialogLayer::_switch(bool on) {
  if (!beginPress()) return;
  EISTSoundManager::instance()->playEffect(EISTUtil::commonSound("eist_buttonclick.mp3"));
  auto* store = EISTDataStore::instance();
  if (store->getIsPlayBGMOn() != on) store->setIsPlayBGMOn(on);
  _controllButtons();
  // The dialog stays open after a switch, so the press is given back here; on closing it is not.
  isButtonBusy = false;
}

void EISTSettingDialogLayer::_btnBGMOnCallback(engine::Ref*) {
  _switch(true);
}

void EISTSettingDialogLayer::_btnBGMOffCallback(engine::Ref*) {
  _switch(false);
}
