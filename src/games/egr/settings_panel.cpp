// The title's music and scoring panel: two rows with an ON and an OFF place each. At each place a
// "Plus" and a "Minus" button lie on top of each other and one of them shows; a tap on either place
// of a row flips that row's setting.
#include "engine/director.hpp"
#include "games/egr/title_screen.hpp"

using engine::Director;
using engine::Rect;
using engine::Vec2;

namespace {
// Each pressed picture lies 32 points, one button height, below its normal one.
constexpr Rect kOnLit{260, 40, 101, 32}, kOnLitPressed{260, 72, 101, 32};
constexpr Rect kOnDim{361, 40, 101, 32}, kOnDimPressed{361, 72, 101, 32};
constexpr Rect kOffLit{361, 104, 101, 32}, kOffLitPressed{361, 136, 101, 32};
constexpr Rect kOffDim{260, 104, 101, 32}, kOffDimPressed{260, 136, 101, 32};
enum Button { OnPlus, OnMinus, OffPlus, OffMinus };
}  // namespace

// Creates the panel picture and its menu hidden, the menu one layer above the picture. Which
// button of each pair shows is not settled here but by _controllConfigButtons.
void EGRTitleCreditLayer::_buildConfigPanel(engine::Ptr<engine::Texture> sheet) {
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  if (auto s = createSprite(sheet, Rect{0, 0, 260, 270}, {W / 2 - 11, H / 2 - 8})) {
    s->setVisible(false);
    configPanelSprite_ = s.get();
    addChild(s, 10);
  }
  using Handler = void (EGRTitleCreditLayer::*)(engine::Ref*);
  struct Place {
    Rect normal, pressed;
    float dx, dy;
    Handler handler;
  };
  // The order is a contract with _configButtons and _controllConfigButtons: four entries for
  // music, then four for scoring, and in each row ON lit, ON dim, OFF lit, OFF dim. Entry 5 is
  // thus the dim ON button of the scoring row. Moving an entry alone would tie a handler to the
  // wrong button.
  const Place places[8] = {
      {kOnLit, kOnLitPressed, -62, 1, &EGRTitleCreditLayer::_btnConfigBGMONPlusCallback},
      {kOnDim, kOnDimPressed, -62, 1, &EGRTitleCreditLayer::_btnConfigBGMONMinusCallback},
      {kOffLit, kOffLitPressed, 39, 1, &EGRTitleCreditLayer::_btnConfigBGMOFFPlusCallback},
      {kOffDim, kOffDimPressed, 39, 1, &EGRTitleCreditLayer::_btnConfigBGMOFFMinusCallback},
      {kOnLit, kOnLitPressed, -62, -91, &EGRTitleCreditLayer::_btnConfigSaitenONPlusCallback},
      {kOnDim, kOnDimPressed, -62, -91, &EGRTitleCreditLayer::_btnConfigSaitenONMinusCallback},
      {kOffLit, kOffLitPressed, 39, -91, &EGRTitleCreditLayer::_btnConfigSaitenOFFPlusCallback},
      {kOffDim, kOffDimPressed, 39, -91, &EGRTitleCreditLayer::_btnConfigSaitenOFFMinusCallback},
  };
  std::vector<engine::Ptr<engine::MenuItem>> items;
  // Gives the addresses of the button members, so the loop can fill them by index. A button that
  // could not be made is stored as null and left out of the menu.
  auto buttons = _configButtons();
  for (int i = 0; i < 8; ++i) {
    const Place& p = places[i];
    Handler h = p.handler;
    auto item = createMenuItem(sheet, p.normal, p.pressed, Vec2{W / 2 + p.dx, H / 2 + p.dy},
                               [this, h](engine::MenuItem* m) { (this->*h)(m); });
    *buttons[std::size_t(i)] = item.get();
    if (item) items.push_back(item);
  }
  auto close =
      createMenuItem(sheet, Rect{260, 0, 40, 40}, Rect{300, 0, 40, 40}, Vec2{W / 2 + 110, H / 2 + 112},
                     [this](engine::MenuItem* m) { _btnConfigCloseCallback(m); });
  configCloseButton_ = close.get();
  if (close) items.push_back(close);
  auto menu = engine::Menu::create(items);
  menu->setPosition({0, 0});
  menu->setVisible(false);
  configMenu_ = menu.get();
  addChild(menu, 11);
}

// Makes the buttons match the stored settings. With a setting on, its row shows the lit ON and the
// dim OFF; with it off, the dim ON and the lit OFF. One button shows at each place either way.
void EGRTitleCreditLayer::_controllConfigButtons() {
  auto* store = EGRDataStore::instance();
  const bool flags[2] = {store->getIsPlayBGMOn(), store->getIsSaitenOn()};
  auto buttons = _configButtons();
  for (int row = 0; row < 2; ++row) {
    bool on = flags[row];
    const bool visible[4] = {on, !on, !on, on};
    for (int b = 0; b < 4; ++b)
      if (auto* item = *buttons[std::size_t(row * 4 + b)]) item->setVisible(visible[b]);
  }
}

void EGRTitleCreditLayer::_btnConfigCallback(engine::Ref*) {
  // The press is held for as long as the panel is open and given back by _btnConfigCloseCallback.
  if (!beginPress()) return;
  egr::playCommon(egr::kButtonSound);
  if (configPanelSprite_) configPanelSprite_->setVisible(true);
  if (configMenu_) configMenu_->setVisible(true);
  // The title's own menu stays visible around the panel, so it is disabled until the panel closes.
  if (itemMenu_) itemMenu_->setEnabled(false);
  // Closing leaves this flag set, so opening has to clear it or the panel would take no taps the
  // second time.
  isConfigBusy_ = false;
}

// Stores one setting and redraws both rows from the store, so the buttons show what was really
// saved.
void EGRTitleCreditLayer::_setFlag(Row row, bool on) {
  if (isConfigBusy_) return;
  isConfigBusy_ = true;
  egr::playCommon(egr::kButtonSound);
  auto* store = EGRDataStore::instance();
  if (row == Row::Music)
    store->setIsPlayBGMOn(on);
  else
    store->setIsSaitenOn(on);
  _controllConfigButtons();
  isConfigBusy_ = false;
}

void EGRTitleCreditLayer::_btnConfigCloseCallback(engine::Ref*) {
  if (isConfigBusy_) return;
  // Stays set after closing, so that a late tap on the hidden panel changes nothing.
  isConfigBusy_ = true;
  egr::playCommon(egr::kButtonSound);
  if (configPanelSprite_) configPanelSprite_->setVisible(false);
  if (configMenu_) configMenu_->setVisible(false);
  if (itemMenu_) itemMenu_->setEnabled(true);
  // Gives back the press that _btnConfigCallback took, so the title's buttons answer again.
  isButtonBusy = false;
}
