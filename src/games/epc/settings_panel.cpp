/*
 * Builds the settings panel and keeps its two lamps in step with isPlayBGMOn in EPCDataStore.
 * initWithTarget lays an invisible item over the whole screen, then a 320 by 480 area with the
 * picture, the two toggles and the close button. A tap on either toggle goes to btnBGMCallback,
 * which changes the store first and then redraws both lamps from it through _showSetting. Closing
 * is handed to the delegate, which takes the panel off the screen.
 */
#include "games/epc/settings_panel.hpp"

#include "app/data_store.hpp"
#include "app/util/common_util.hpp"
#include "bridge/device_bridge_engine.hpp"
#include "engine/director.hpp"
#include "engine/texture.hpp"

using engine::Director;
using engine::Ptr;
using engine::Rect;

namespace {
constexpr const char* kSheet = "epc_settings.png";
constexpr const char* kClick = "epc_buttonclick.mp3";
constexpr Rect kOnLit{260, 45, 101, 32}, kOnLitPressed{260, 82, 101, 32};
constexpr Rect kUnlit{361, 45, 101, 32};
constexpr Rect kOffLit{361, 119, 101, 32}, kOffLitPressed{361, 156, 101, 32};

// Makes one picture of a lamp. It has no handler of its own, since the toggle that holds it takes
// the tap.
Ptr<engine::MenuItem> state(const Ptr<engine::Texture>& sheet, Rect normal, Rect pressed) {
  return kit::BaseLayer::createMenuItem(sheet, normal, pressed, nullptr);
}
}  // namespace

Ptr<EPCSettingsLayer> EPCSettingsLayer::create(EPCSettingsLayerDelegate* delegate) {
  auto panel = engine::make<EPCSettingsLayer>();
  if (!panel->initWithTarget(delegate)) return nullptr;
  return panel;
}

bool EPCSettingsLayer::initWithTarget(EPCSettingsLayerDelegate* delegate) {
  if (!EPCLayer::init()) return false;
  VCommonUtil::setModalPriority(this);
  auto& director = Director::instance();
  auto size = director.getVisibleSize();
  // An item without a handler, as large as the screen: it takes the touches beside the panel's
  // buttons, so that they do not reach the screen underneath.
  auto blank = engine::MenuItem::createInvisible(size, nullptr);
  blank->setPosition(size.width / 2, size.height / 2);
  addChild(kit::menuOf({blank}));
  auto panelLayer = engine::Layer::create();
  panelLayer->setContentSize({320, 480});
  panelLayer->setPosition(VDataStore::instance()->getTouchDiff());
  panelLayer_ = panelLayer.get();
  addChild(panelLayer);
  delegate_ = delegate;

  auto sheet = director.textureCache().addImage(EPCUtil::image(kSheet));
  if (sheet) {
    if (auto panel = kit::BaseLayer::createSprite(sheet, Rect{0, 0, 260, 200}, {160, 240}))
      panelLayer->addChild(panel, 1);
    auto onState0 = state(sheet, kOnLit, kOnLitPressed), onState1 = state(sheet, kUnlit, kUnlit);
    auto offState0 = state(sheet, kUnlit, kUnlit), offState1 = state(sheet, kOffLit, kOffLitPressed);
    if (onState0 && onState1 && offState0 && offState1) {
      // In both toggles item 0 is the picture for music on and item 1 the one for music off, so at
      // index 0 the on lamp is lit and the off lamp is not. _showSetting relies on this order.
      auto on = engine::MenuItemToggle::create({onState0, onState1},
                                               [this](engine::MenuItem* i) { btnBGMCallback(i); });
      auto off = engine::MenuItemToggle::create({offState0, offState1},
                                                [this](engine::MenuItem* i) { btnBGMCallback(i); });
      on->setPosition(110, 220);
      off->setPosition(210, 220);
      bgmOnToggle_ = on.get(), bgmOffToggle_ = off.get();
      auto close =
          kit::BaseLayer::createMenuItem(sheet, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, {281, 325},
                                         [this](engine::MenuItem* i) { btnCloseCallback(i); });
      panelLayer->addChild(kit::menuOf({close, on, off}), 2);
    }
  }
  // Without the sheet both toggles are still null here, which _showSetting allows for.
  _showSetting();
  isEntering = false;
  return true;
}

// Both lamps show item 0 while the music is on and item 1 while it is off.
void EPCSettingsLayer::_showSetting() {
  std::size_t index = EPCDataStore::instance()->isPlayBGMOn ? 0 : 1;
  if (bgmOnToggle_) bgmOnToggle_->setSelectedIndex(index);
  if (bgmOffToggle_) bgmOffToggle_->setSelectedIndex(index);
}

// Either lamp flips the setting, the lit one too. A tap the panel does not take puts the pictures
// back, so the lamps never show what the setting is not.
void EPCSettingsLayer::btnBGMCallback(engine::Ref*) {
  if (isButtonBusy || isEntering) {
    _showSetting();
    return;
  }
  isButtonBusy = true;
  EPCSoundManager::instance()->playEffect(EPCUtil::sound(kClick));
  auto* store = EPCDataStore::instance();
  // With the music on, the store turns to false and both toggles go to index 1: the on lamp goes
  // dark and the off lamp lights.
  store->isPlayBGMOn = !store->isPlayBGMOn;
  _showSetting();
  isButtonBusy = false;
}

void EPCSettingsLayer::btnCloseCallback(engine::Ref*) {
  if (isButtonBusy || isEntering) return;
  // Stays set after the call: the panel is on its way out, and a second press must not start the
  // delegate's slide again.
  isButtonBusy = true;
  EPCSoundManager::instance()->playEffect(EPCUtil::sound(kClick));
  if (delegate_) delegate_->closeSettingsCallBack();
}

void EPCSettingsLayer::backKeyCallback() {
  if (isButtonBusy || isEntering) return;
  btnCloseCallback(nullptr);
}
