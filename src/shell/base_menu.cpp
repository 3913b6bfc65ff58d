#include "shell/base_menu.hpp"

#include <cstdint>

#include "shell/base_dialog.hpp"
#include "shell/frame.hpp"
#include "shell/parents_pages.hpp"

using namespace engine;

namespace {
constexpr float kBarY = 30, kButtonY = 36, kButtonStep = 110;
constexpr int kBarZ = 10, kBarButtonsZ = 11;

struct BarButton {
  int tag;
  const char* normal;
  const char* pressed;
  const char* event;
};
constexpr BarButton kBar[] = {
    {ECMBaseMenuLayer::kOuchi, "ecm_menu_btn_ouchi.png", "ecm_menu_btn_ouchi_on.png", "ouchi"},
    {ECMBaseMenuLayer::kNews, "ecm_menu_btn_news.png", "ecm_menu_btn_news_on.png", "news"},
    {ECMBaseMenuLayer::kSettings, "ecm_menu_btn_setting.png", "ecm_menu_btn_setting_on.png", "settings"},
};
}  // namespace

bool ECMBaseMenuLayer::init() {
  if (!ECMBaseLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::string barFile = ecmImage("ecm_menu_base.png");
  auto bar = createSprite(barFile, Vec2{vs.x / 2, kBarY});
  Size barSize = bar ? bar->getContentSize() : Size{vs.x, 2 * kBarY};
  if (bar) addChild(bar, kBarZ);

  // A clear cover of the bar takes every tap the buttons do not, so nothing under the bar reacts.
  auto cover = MenuItemSprite::create(
      Ptr<Node>(LayerColor::create({0, 0, 0, 0}, barSize.width, barSize.height)), nullptr, nullptr);
  cover->setPosition(vs.x / 2, kBarY);
  auto coverMenu = Menu::create({cover});
  coverMenu->setPosition(0, 0);
  addChild(coverMenu, kBarZ);

  auto buttons = Menu::create();
  buttons->setPosition(0, 0);
  float x = vs.x / 2 - kButtonStep;
  for (auto& b : kBar) {
    auto item = createMenuItem(ecmImage(b.normal), ecmImage(b.pressed), Vec2{x, kButtonY},
                               [this](Ref* s) { _btnConfigCallback(s); });
    item->setTag(b.tag);
    buttons->addChild(item);
    x += kButtonStep;
  }
  addChild(buttons, kBarButtonsZ);

  uncacheTextures({barFile});
  for (auto& b : kBar) uncacheTextures({ecmImage(b.normal), ecmImage(b.pressed)});
  return true;
}

void ECMBaseMenuLayer::onEnterTransitionDidFinish() {
  ECMBaseLayer::onEnterTransitionDidFinish();
  if (!VGameTimer::instance()->getIsOver()) return;
  trackEvent("show_timer", "");
  auto& make = parentsPages().alert;
  if (!make) return;
  auto close = [this](Node* n, void* d) { _alertClose(n, d); };
  if (auto alert = make(this, close, nullptr, close, nullptr)) addChild(alert, dialog_z::kAlert);
}

void ECMBaseMenuLayer::onExit() {
  ECMBaseLayer::onExit();
}

void ECMBaseMenuLayer::_btnConfigCallback(Ref* sender) {
  if (!acceptPress()) return;
  int tag = static_cast<Node*>(sender)->getTag();
  for (auto& b : kBar)
    if (b.tag == tag) trackEvent(b.event, "");
  auto& lock = parentsPages().numberLock;
  Ptr<Node> node = lock ? lock(
                              this, [this](Node* n, void* d) { _btnNBLOK(n, d); },
                              reinterpret_cast<void*>(static_cast<std::intptr_t>(tag)),
                              [this](Node* n, void* d) { _btnNBLNG(n, d); }, nullptr)
                        : nullptr;
  if (!node) {
    isButtonBusy = false;
    return;
  }
  addChild(node, dialog_z::kNumberLock);
}

void ECMBaseMenuLayer::removeAndIdle(Node* node) {
  if (node) removeChild(node, true);
  isButtonBusy = false;
}

void ECMBaseMenuLayer::_btnNBLOK(Node* lock, void* data) {
  Ptr<Node> keep(this);
  if (lock) removeChild(lock, true);
  int code = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
  auto& pages = parentsPages();
  ECMParentsPages::PageFactory* make = code == kOuchi      ? &pages.ouchi
                                       : code == kNews     ? &pages.news
                                       : code == kSettings ? &pages.settings
                                                           : nullptr;
  Ptr<Node> page;
  if (make && *make) {
    DialogListener close = code == kSettings
                               ? DialogListener([this](Node* n, void* d) { _settingClose(n, d); })
                               : DialogListener([this](Node* n, void* d) { _otherConfigClose(n, d); });
    page = (*make)(this, close, nullptr, close, nullptr);
  }
  if (!page) {
    isButtonBusy = false;
    return;
  }
  addChild(page, dialog_z::kPage);
}

void ECMBaseMenuLayer::_btnNBLNG(Node* lock, void*) {
  removeAndIdle(lock);
}
void ECMBaseMenuLayer::_otherConfigClose(Node* page, void*) {
  removeAndIdle(page);
}
void ECMBaseMenuLayer::_settingClose(Node* page, void*) {
  removeAndIdle(page);
}
void ECMBaseMenuLayer::_alertClose(Node* alert, void*) {
  removeAndIdle(alert);
}
