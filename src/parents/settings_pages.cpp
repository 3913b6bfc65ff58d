/*
 * Builds two settings pages: one with a single button, and the play-time page it opens, where one
 * of six limits is chosen. The chosen row number is itself the stored value, and it also picks the
 * pictures and the analytics type from one table. A tap on a limit saves it and restarts the game
 * timer straight away, with no separate confirmation. As the first page opens the second, it hands
 * over a close function and stays busy until that function removes the child.
 */
#include "parents/settings_pages.hpp"

#include <string>

#include "app/game_timer.hpp"
#include "app/sound_manager.hpp"
#include "engine/settings.hpp"

using namespace engine;

namespace {

constexpr int kBackgroundZ = 2, kMenuZ = 11, kSubPageZ = 20;
// Rows are measured down from the top of the visible area, so the six limits lie 91, 135, 179,
// 223, 267 and 311 points below it.
constexpr float kFirstRowFromTop = 91, kRowStep = 44;

struct Choice {
  const char* picture;
  const char* checked;
  const char* contentType;
};
// The index is what gets saved under kSettingKey: 3 means the 15-minute row. Reordering or
// inserting rows would change the meaning of values already stored on devices.
constexpr Choice kChoiceTable[ECMSettingsPlayjikanLayer::kChoices] = {
    {"ecm_settings_sw_playjikan_0m.png", "ecm_settings_sw_playjikan_0m_check.png", "timeralert_none"},
    {"ecm_settings_sw_playjikan_5m.png", "ecm_settings_sw_playjikan_5m_check.png", "timeralert_5"},
    {"ecm_settings_sw_playjikan_10m.png", "ecm_settings_sw_playjikan_10m_check.png", "timeralert_10"},
    {"ecm_settings_sw_playjikan_15m.png", "ecm_settings_sw_playjikan_15m_check.png", "timeralert_15"},
    {"ecm_settings_sw_playjikan_30m.png", "ecm_settings_sw_playjikan_30m_check.png", "timeralert_30"},
    {"ecm_settings_sw_playjikan_60m.png", "ecm_settings_sw_playjikan_60m_check.png", "timeralert_60"},
};

void playButtonSound() {
  ECMSoundManager::instance()->playEffect(ecmSound(kButtonSound));
}

}  // namespace

// --- the settings page

Ptr<ECMSettingsLayer> ECMSettingsLayer::create(Node* parent, DialogListener complete, void* completedData,
                                               DialogListener close, void* closeData) {
  auto page = make<ECMSettingsLayer>();
  // Set before init, so that the page knows its listeners by the time it is built.
  page->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  page->init();
  return page;
}

bool ECMSettingsLayer::init() {
  if (!ECMBaseConfigLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::string background = ecmImage("ecm_settings_haikei_settei.png");
  std::string normal = ecmImage("ecm_settings_btn_playjikan.png");
  std::string pressed = ecmImage("ecm_settings_btn_playjikan_on.png");
  if (auto s = createSprite(background, Vec2{vs.x / 2, 55})) addChild(s, kBackgroundZ);
  auto button = createMenuItem(normal, pressed, Vec2{vs.x / 2, vs.y - kFirstRowFromTop},
                               [this](Ref* s) { _onBtnSubConfig(s); });
  button->setTag(kPlayTimeButtonTag);
  auto menu = Menu::create(std::vector<Ptr<MenuItem>>{button});
  menu->setPosition(0, 0);
  addChild(menu, kMenuZ);
  uncacheTextures({background, normal, pressed});
  return true;
}

void ECMSettingsLayer::onEnterTransitionDidFinish() {
  ECMBaseConfigLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ECMSettingsLayer::onExit() {
  ECMBaseConfigLayer::onExit();
}

void ECMSettingsLayer::_onBtnSubConfig(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  // Stays set while the child page is open; each path that opens none has to clear it again.
  isButtonBusy = true;
  playButtonSound();
  if (static_cast<Node*>(sender)->getTag() != kPlayTimeButtonTag) {
    isButtonBusy = false;
    return;
  }
  // Used for both endings of the child page, complete and close, so either one removes it.
  auto close = [this](Node* page, void* data) { _subConfigClose(page, data); };
  if (auto page = ECMSettingsPlayjikanLayer::create(this, close, nullptr, close, nullptr))
    addChild(page, kSubPageZ);
  else
    isButtonBusy = false;
}

void ECMSettingsLayer::_subConfigClose(Node* page, void*) {
  // Keeps this page alive to the end of the method, as the flag is written after the child has
  // been removed.
  Ptr<Node> keep(this);
  removeChild(page, true);
  isButtonBusy = false;
}

// --- the play-time limit page

Ptr<ECMSettingsPlayjikanLayer> ECMSettingsPlayjikanLayer::create(Node* parent, DialogListener complete,
                                                                 void* completedData, DialogListener close,
                                                                 void* closeData) {
  auto page = make<ECMSettingsPlayjikanLayer>();
  page->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  page->init();
  return page;
}

// Gives null for a value outside 0 to 5, which guards the table against a read past its ends.
const char* ECMSettingsPlayjikanLayer::contentTypeOf(int value) {
  return value >= 0 && value < kChoices ? kChoiceTable[value].contentType : nullptr;
}

bool ECMSettingsPlayjikanLayer::init() {
  if (!ECMBaseConfigLayer::init()) return false;
  // The list must start empty because _onBtnJikan treats a button's index in it as its value.
  jikanButtons.clear();
  auto& settings = Settings::instance();
  // The default of -1 marks a setting that was never stored, which sets it apart from 0, the
  // stored "no limit".
  int current = settings.getInt(kSettingKey, -1);
  if (current == -1) {
    // The first visit stores "no limit", so that the store and the switches agree from now on.
    current = 0;
    settings.setInt(kSettingKey, 0);
    settings.flush();
  }
  Vec2 vs = visibleSize();
  std::string background = ecmImage("ecm_settings_haikei_playjikan.png");
  // The card frames the six switches. They hang from the top of the screen, so the card is centred on
  // their rows rather than on a fixed height from the bottom, which left the first rows above its edge
  // on a tall phone.
  float rowsMiddle = vs.y - kFirstRowFromTop - kRowStep * static_cast<float>(kChoices - 1) / 2;
  // With a visible height of 480 the rows run from 389 down to 169, and the card's centre is 480 -
  // 91 - 110 = 279, halfway between them.
  if (auto s = createSprite(background, Vec2{vs.x / 2, rowsMiddle})) addChild(s, kBackgroundZ);
  for (int i = 0; i < kChoices; ++i) {
    std::string normal = ecmImage(kChoiceTable[i].picture), checked = ecmImage(kChoiceTable[i].checked);
    auto item = createMenuItem(normal, checked, checked, [this](Ref* s) { _onBtnJikan(s); });
    item->setPosition(vs.x / 2, vs.y - kFirstRowFromTop - kRowStep * static_cast<float>(i));
    item->setTag(i);
    // The chosen switch is the disabled one: it shows as checked and takes no second tap. A stored
    // value outside 0 to 5 would leave all six enabled.
    item->setEnabled(i != current);
    auto menu = Menu::create(std::vector<Ptr<MenuItem>>{item});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
    jikanButtons.push_back(item.get());
    uncacheTextures({normal, checked});
  }
  uncacheTextures({background});
  return true;
}

void ECMSettingsPlayjikanLayer::onEnterTransitionDidFinish() {
  ECMBaseConfigLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ECMSettingsPlayjikanLayer::onExit() {
  ECMBaseConfigLayer::onExit();
}

void ECMSettingsPlayjikanLayer::_onBtnJikan(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  playButtonSound();
  int value = static_cast<Node*>(sender)->getTag();
  // Enables every switch but the tapped one, which frees the earlier choice and keeps exactly one
  // checked.
  for (std::size_t i = 0; i < jikanButtons.size(); ++i)
    jikanButtons[i]->setEnabled(static_cast<int>(i) != value);
  auto& settings = Settings::instance();
  // Saved and flushed before the timer restarts, so that the new limit is already in the store at
  // that point.
  settings.setInt(kSettingKey, value);
  settings.flush();
  VGameTimer::instance()->timerRestart();
  if (const char* type = contentTypeOf(value)) trackEvent(type, "");
  // Cleared here because a choice opens no child page; the parent can go on to pick another limit
  // at once.
  isButtonBusy = false;
}
