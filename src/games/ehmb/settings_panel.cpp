/*
 * Builds a modal panel whose switches write the store's flags at the moment of the tap, so closing
 * has nothing left to save. A tap runs through the toggle's callback into _flip, which changes the
 * flag and then sets the picture from it. Closing takes the busy flag, keeps it, and tells the
 * delegate, which slides the panel out and removes it.
 */
#include "games/ehmb/settings_panel.hpp"

#include "app/data_store.hpp"
#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;

namespace {
constexpr const char* kSheet = "ehmb_settings.png";
constexpr const char* kClick = "ehmb_buttonclick.mp3";

// A two-state switch: the "on" rows first, the "off" rows second; the picture follows the flag.
Ptr<engine::MenuItemToggle> toggle(const Ptr<engine::Texture>& sheet, float width, engine::Vec2 at, bool on,
                                   std::function<void(engine::Ref*)> cb) {
  // A state is two rows of 32, normal and pressed: "on" uses y 40 and 72, "off" uses 104 and 136.
  auto state = [&](float y) {
    return engine::MenuItemSprite::create(
        engine::Sprite::createWithTexture(sheet, Rect{260, y, width, 32}),
        engine::Sprite::createWithTexture(sheet, Rect{260, y + 32, width, 32}),
        engine::make<engine::Sprite>(), nullptr);
  };
  // The order fixes the meaning of the index, 0 for on and 1 for off; _flip relies on it too.
  auto t = engine::MenuItemToggle::create({state(40), state(104)},
                                          [cb = std::move(cb)](engine::MenuItem* i) { cb(i); });
  t->setSelectedIndex(on ? 0 : 1);
  t->setPosition(at);
  return t;
}
}  // namespace

Ptr<EHMBSettingsLayer> EHMBSettingsLayer::create(EHMBSettingsLayerDelegate* delegate) {
  auto panel = engine::make<EHMBSettingsLayer>();
  if (!panel->initWithTarget(delegate)) return nullptr;
  return panel;
}

bool EHMBSettingsLayer::initWithTarget(EHMBSettingsLayerDelegate* delegate) {
  if (!EHMBLayer::init()) return false;
  auto& director = Director::instance();
  // A panel without its sheet would have no close button and would swallow every touch for good.
  auto sheet = director.textureCache().addImage(EHMBUtil::image(kSheet));
  // create turns this into a null panel, which the title answers by enabling its menus again.
  if (!sheet) return false;
  VCommonUtil::setModalPriority(this);
  auto size = director.getVisibleSize();
  // An item without a callback over the whole visible area, there only to take touches. It is
  // added before the front layer at the same order 0, so the real controls lie above it.
  auto blank = engine::MenuItem::createInvisible(size, nullptr);
  blank->setPosition(size.width / 2, size.height / 2);
  addChild(kit::menuOf({blank}), 0);
  auto front = engine::Layer::create();
  front->setContentSize({320, 480});
  front->setPosition(VDataStore::instance()->getTouchDiff());
  frontLayer_ = front.get();
  addChild(front, 0);
  delegate_ = delegate;

  auto panel = engine::Sprite::createWithTexture(sheet, Rect{0, 0, 260, 320});
  panel->setPosition(160, 240);
  front->addChild(panel, 1);
  auto* store = EHMBDataStore::instance();
  auto close = kit::BaseLayer::createMenuItem(sheet, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, {281, 385},
                                              [this](engine::MenuItem* i) { btnCloseCallback(i); });
  auto voice =
      toggle(sheet, 204, {160, 254}, store->isNumberVoice, [this](engine::Ref* i) { btnSuusyouCallback(i); });
  auto vibrate =
      toggle(sheet, 202, {160, 154}, store->isVibrate, [this](engine::Ref* i) { btnVibrateCallback(i); });
  // _flip needs the toggles again to set their pictures, so they are remembered here.
  voiceToggle_ = voice.get(), vibrateToggle_ = vibrate.get();
  auto menu = kit::menuOf({close, voice, vibrate});
  buttonMenu_ = menu.get();
  front->addChild(menu, 2);
  // EHMBLayer::init set this to true, and the handlers ignore taps until it is cleared. Left set,
  // the panel could not even be closed.
  isEntering = false;
  return true;
}

// The switch has already shown its other picture when this runs. A tap the panel does not take (while
// it is busy or closing) puts the picture back, so the switch never shows what the flag is not.
void EHMBSettingsLayer::_flip(engine::MenuItemToggle* toggle, bool& flag) {
  if (isButtonBusy || isEntering) {
    toggle->setSelectedIndex(flag ? 0 : 1);
    return;
  }
  isButtonBusy = true;
  EHMBSoundManager::instance()->playEffect(EHMBUtil::sound(kClick));
  // flag is a reference into the store, so the game sees the new value at once. With the voice on,
  // a tap makes it false and the next line selects index 1.
  flag = !flag;
  toggle->setSelectedIndex(flag ? 0 : 1);
  isButtonBusy = false;
}

void EHMBSettingsLayer::btnSuusyouCallback(engine::Ref*) {
  _flip(voiceToggle_, EHMBDataStore::instance()->isNumberVoice);
}

void EHMBSettingsLayer::btnVibrateCallback(engine::Ref*) {
  _flip(vibrateToggle_, EHMBDataStore::instance()->isVibrate);
}

void EHMBSettingsLayer::btnCloseCallback(engine::Ref*) {
  if (isButtonBusy || isEntering) return;
  // Not released here: a second tap during the slide out is ignored, so the delegate is told only
  // once.
  isButtonBusy = true;
  EHMBSoundManager::instance()->playEffect(EHMBUtil::sound(kClick));
  if (delegate_) delegate_->closeSettingsCallBack();
}

void EHMBSettingsLayer::backKeyCallback() {
  if (isButtonBusy || isEntering) return;
  // Comes after the guard, so a back key during the slide out changes nothing. The null passed on
  // the next line is harmless because the close handler does not use its argument.
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  btnCloseCallback(nullptr);
}
