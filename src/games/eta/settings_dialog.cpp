/*
 * Builds the dialog and keeps its buttons in step with the stored options. init places an on and
 * an off button at the same spot in each of the two rows, and _controllButtons shows one of each
 * pair according to the data store. A toggle tap goes through _switch, which stores the value and
 * then refreshes the buttons; a close tap tells the delegate and removes the dialog.
 */
#include "games/eta/settings_dialog.hpp"

#include "app/util/common_util.hpp"
#include "engine/director.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kSheet = "eta_tc_settings.png";
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
// 127 of 255 is about half opacity, so the screen below still shows through the black.
constexpr std::uint8_t kDimAlpha = 127;
// Each row shows the button that switches its option to the other value.
constexpr Rect kTurnOn{260, 119, 202, 32}, kTurnOnPressed{260, 156, 202, 32};
constexpr Rect kTurnOff{260, 45, 202, 32}, kTurnOffPressed{260, 82, 202, 32};
}  // namespace

engine::Ptr<ETASettingDialogLayer> ETASettingDialogLayer::create(ETASettingDialogDelegate* delegate) {
  auto dialog = kit::createScreen<ETASettingDialogLayer>();
  // The delegate arrives only after init has run, so init cannot call it.
  if (dialog) dialog->setDelegate(delegate);
  return dialog;
}

bool ETASettingDialogLayer::init() {
  if (!ETABaseLayer::init()) return false;
  auto& cache = Director::instance().textureCache();
  auto sheet = cache.addImage(ETAUtil::image(kSheet));
  if (!sheet) return false;
  VCommonUtil::setModalPriority(this);
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  addChild(engine::LayerColor::create({0, 0, 0, kDimAlpha}, W, H));
  if (auto board = createSprite(sheet, Rect{0, 0, 260, 260}, {W / 2, H / 2})) addChild(board);
  auto close = createMenuItem(sheet, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, {W / 2 + 121, H / 2 + 115},
                              [this](engine::MenuItem* i) { _btnCloseCallback(i); });
  auto guideOn = createMenuItem(sheet, kTurnOn, kTurnOnPressed, {W / 2, H / 2 - 6},
                                [this](engine::MenuItem* i) { _btnOtehonOnCallback(i); });
  auto guideOff = createMenuItem(sheet, kTurnOff, kTurnOffPressed, {W / 2, H / 2 - 6},
                                 [this](engine::MenuItem* i) { _btnOtehonOffCallback(i); });
  auto musicOn = createMenuItem(sheet, kTurnOn, kTurnOnPressed, {W / 2, H / 2 - 76},
                                [this](engine::MenuItem* i) { _btnBGMOnCallback(i); });
  auto musicOff = createMenuItem(sheet, kTurnOff, kTurnOffPressed, {W / 2, H / 2 - 76},
                                 [this](engine::MenuItem* i) { _btnBGMOffCallback(i); });
  guideOn_ = guideOn.get(), guideOff_ = guideOff.get(), musicOn_ = musicOn.get(), musicOff_ = musicOff.get();
  addChild(kit::menuOf({close, guideOn, guideOff, musicOn, musicOff}));
  _controllButtons();
  cache.removeTexture(sheet.get());
  return true;
}

void ETASettingDialogLayer::onEnterTransitionDidFinish() {
  ETABaseLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ETASettingDialogLayer::onExit() {
  // Cleared first, so a close that runs after the dialog has left reports to nobody.
  delegate_ = nullptr;
  ETABaseLayer::onExit();
}

void ETASettingDialogLayer::_controllButtons() {
  auto* store = ETADataStore::instance();
  // Hiding all four first lets the two lines below leave just one button visible in each row.
  for (auto* b : {guideOn_, guideOff_, musicOn_, musicOff_})
    if (b) b->setVisible(false);
  if (auto* b = store->getIsDispOtehon() ? guideOff_ : guideOn_) b->setVisible(true);
  if (auto* b = store->getIsPlayBGMOn() ? musicOff_ : musicOn_) b->setVisible(true);
}

void ETASettingDialogLayer::_switch(bool guide, bool on) {
  if (!beginPress()) return;
  ETASoundManager::instance()->playEffect(ETAUtil::sound(kButtonSound));
  auto* store = ETADataStore::instance();
  if (guide)
    store->setIsDispOtehon(on);
  else
    store->setIsPlayBGMOn(on);
  // Must follow the store, because the new value is read back from it.
  _controllButtons();
  // The dialog stays open, so the buttons have to accept the next tap.
  isButtonBusy = false;
}

void ETASettingDialogLayer::_btnCloseCallback(engine::Ref*) {
  if (!beginPress()) return;
  // The removal may drop the last other reference to the dialog; keep holds it alive until this
  // method returns.
  engine::Ptr<ETASettingDialogLayer> keep(this);
  // Told before the removal, because onExit clears delegate_.
  if (delegate_) delegate_->dismissSettingWithCancel();
  removeFromParent(true);
}
