#include "parents/news_page.hpp"

#include "app/sound_manager.hpp"
#include "parents/hosts.hpp"

using namespace engine;

namespace {

struct Link {
  int tag;
  const char* normal;
  const char* pressed;
  float fromTop;
  const char* contentType;
};
constexpr Link kLinks[] = {
    {1, "ecm_news_btn_lumeko_site.png", "ecm_news_btn_lumeko_site_on.png", 91, "news_sitelumekolp"},
    {2, "ecm_news_btn_facebook.png", "ecm_news_btn_facebook_on.png", 135, "news_facebook"},
    {3, "ecm_news_btn_zup_site.png", "ecm_news_btn_zup_site_on.png", 179, "news_sitecorp"},
};

}  // namespace

Ptr<ECMNewsLayer> ECMNewsLayer::create(Node* parent, DialogListener complete, void* completedData,
                                       DialogListener close, void* closeData) {
  auto page = make<ECMNewsLayer>();
  page->setProtocol(parent, std::move(complete), completedData, std::move(close), closeData);
  page->init();
  return page;
}

std::string ECMNewsLayer::addressOf(int tag) {
  switch (tag) {
    case 1:
      return parents::productSiteUrl();
    case 2:
      return parents::facebookUrl();
    case 3:
      return parents::makerSiteUrl();
    default:
      return {};
  }
}

const char* ECMNewsLayer::contentTypeOf(int tag) {
  for (const auto& l : kLinks)
    if (l.tag == tag) return l.contentType;
  return nullptr;
}

bool ECMNewsLayer::init() {
  if (!ECMBaseConfigLayer::init()) return false;
  Vec2 vs = visibleSize();
  std::string picture = ecmImage("ecm_news_haikei.png");
  if (auto s = createSprite(picture, Vec2{vs.x / 2, 50})) addChild(s, 2);
  std::vector<Ptr<MenuItem>> items;
  for (const auto& l : kLinks) {
    auto item = createMenuItem(ecmImage(l.normal), ecmImage(l.pressed), Vec2{vs.x / 2, vs.y - l.fromTop},
                               [this](Ref* s) { _onBtnSite(s); });
    item->setTag(l.tag);
    items.push_back(item);
    buttons_.push_back(item.get());
  }
  auto menu = Menu::create(items);
  menu->setPosition(0, 0);
  addChild(menu, 11);
  uncacheTextures({picture});
  for (const auto& l : kLinks) uncacheTextures({ecmImage(l.normal), ecmImage(l.pressed)});
  return true;
}

void ECMNewsLayer::onEnterTransitionDidFinish() {
  ECMBaseConfigLayer::onEnterTransitionDidFinish();
  isEntering = false;
}

void ECMNewsLayer::onExit() {
  ECMBaseConfigLayer::onExit();
}

MenuItem* ECMNewsLayer::button(int tag) const {
  for (auto* b : buttons_)
    if (b->getTag() == tag) return b;
  return nullptr;
}

void ECMNewsLayer::_onBtnSite(Ref* sender) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  ECMSoundManager::instance()->playEffect(ecmSound(kButtonSound));
  int tag = static_cast<Node*>(sender)->getTag();
  if (const char* type = contentTypeOf(tag)) {
    trackEvent(type, "");
    parents::openWebLink(addressOf(tag));
  }
  isButtonBusy = false;
}
