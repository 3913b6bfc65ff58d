/*
 * Builds the settings dialog from one picture sheet and writes each press straight into the shared
 * data store. Every row has two items on the same spot, one turning the switch on and one turning
 * it off, and the store's value decides which is visible. A press goes through one common method
 * that stores the value and then refreshes the rows from the store. Closing tells the delegate
 * first and then removes the dialog, which owns nothing of the opener.
 */
#include "games/eps/settings_dialog.hpp"

#include "app/util/common_util.hpp"
#include "engine/director.hpp"
#include "games/eps/story_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
constexpr const char* kSheet = "eps_frame_config.png";
constexpr std::uint8_t kShade = 127;
// Both pictures of a row sit on one spot; the row shows the one that changes the switch.
constexpr Rect kTurnOn{260, 119, 202, 32}, kTurnOnPressed{260, 156, 202, 32};
constexpr Rect kTurnOff{260, 45, 202, 32}, kTurnOffPressed{260, 82, 202, 32};
// Offsets from the screen centre; their order has to match the handler table and the array in
// _controllButtons.
constexpr float kRowY[] = {32, -28, -88};  // narration, music, subtitles
}  // namespace

engine::Ptr<EPSSettingDialogLayer> EPSSettingDialogLayer::create(EPSSettingDialogDelegate* delegate) {
  auto dialog = kit::createScreen<EPSSettingDialogLayer>();
  if (dialog) dialog->setDelegate(delegate);
  return dialog;
}

bool EPSSettingDialogLayer::init() {
  if (!EPSBaseLayer::init()) return false;
  VCommonUtil::setModalPriority(this);
  auto& cache = Director::instance().textureCache();
  auto sheet = cache.addImage(EPSUtil::commonImage(kSheet));
  if (!sheet) return false;
  auto size = Director::instance().getVisibleSize();
  float cx = size.width / 2, cy = size.height / 2;
  addChild(engine::LayerColor::create({0, 0, 0, kShade}, size.width, size.height), 0);
  if (auto dialog = createSprite(sheet, Rect{0, 0, 260, 260}, {cx, cy})) addChild(dialog, 0);

  // 110 plus half of the button's 40 is 130, half the dialog's 260, so the button sits flush in
  // the corner.
  auto close = createMenuItem(sheet, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, {cx + 110, cy + 110},
                              [this](engine::MenuItem* i) { _btnCloseCallback(i); });
  close_ = close.get();
  using Handler = void (EPSSettingDialogLayer::*)(engine::Ref*);
  const Handler handlers[3][2] = {
      {&EPSSettingDialogLayer::_btnPlayOnCallback, &EPSSettingDialogLayer::_btnPlayOffCallback},
      {&EPSSettingDialogLayer::_btnBGMOnCallback, &EPSSettingDialogLayer::_btnBGMOffCallback},
      {&EPSSettingDialogLayer::_btnSubtitleOnCallback, &EPSSettingDialogLayer::_btnSubtitleOffCallback}};
  // Holds the items until the menu takes them; close_ and rows_ are plain pointers that own
  // nothing. Entries may be null and are skipped when the menu is filled.
  std::vector<engine::Ptr<engine::MenuItem>> items{close};
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 2; ++k) {
      // A copy for this item, captured by value, since the callback runs long after the loop.
      Handler h = handlers[row][k];
      auto item =
          createMenuItem(sheet, k == 0 ? kTurnOn : kTurnOff, k == 0 ? kTurnOnPressed : kTurnOffPressed,
                         {cx, cy + kRowY[row]}, [this, h](engine::MenuItem* i) { (this->*h)(i); });
      rows_[row][k] = item.get();
      items.push_back(item);
    }
  _controllButtons();
  auto menu = engine::Menu::create();
  for (auto& item : items)
    if (item) menu->addChild(item);
  menu->setPosition(0, 0);
  addChild(menu, 0);
  cache.removeTexture(sheet.get());
  return true;
}

// Shows what a press would do, not the present state: with music on, the item that turns it off is
// visible.
void EPSSettingDialogLayer::_controllButtons() {
  auto& s = *EPSDataStore::instance();
  const bool on[3] = {s.getIsPlayNAOn(), s.getIsPlayBGMOn(), s.getIsSubtitleOn()};
  for (int row = 0; row < 3; ++row) {
    if (rows_[row][0]) rows_[row][0]->setVisible(!on[row]);
    if (rows_[row][1]) rows_[row][1]->setVisible(on[row]);
  }
}

void EPSSettingDialogLayer::onEnterTransitionDidFinish() {
  EPSBaseLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void EPSSettingDialogLayer::onExit() {
  // The opener is not held by the dialog, so the pointer is dropped once the dialog leaves the
  // screen.
  delegate_ = nullptr;
  EPSBaseLayer::onExit();
}

void EPSSettingDialogLayer::_switch(void (EPSDataStore::*set)(bool), bool on) {
  if (!beginPress()) return;
  eps::playCommon(eps::kButtonSound);
  (EPSDataStore::instance()->*set)(on);
  _controllButtons();
  // Frees the buttons for the next press; the close callback leaves this out because the dialog is
  // going away.
  isButtonBusy = false;
}

void EPSSettingDialogLayer::_btnCloseCallback(engine::Ref*) {
  if (!beginPress()) return;
  // Keeps the dialog alive to the end of this method, even if the delegate or the removal drops
  // the last other reference.
  engine::Ptr<EPSSettingDialogLayer> keep(this);
  // Has to come before the removal, because onExit clears the delegate.
  if (delegate_) delegate_->dismissSettingsWithCancel();
  removeFromParent(true);
}
