#include "games/epc/parents_page.hpp"

#include "bridge/device_bridge_engine.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/scroll_view.hpp"
#include "engine/texture.hpp"
#include "games/epc/game.hpp"
#include "games/epc/top_screen.hpp"

using engine::Director;
using engine::Ptr;

namespace {
constexpr const char* kPicture = "ouchi/epc_ouchi_img1.png";
constexpr const char* kHeader = "ouchi/epc_ouchi_header.png";
constexpr const char* kClose = "ouchi/epc_ouchi_btn_close.png";
constexpr const char* kCloseOn = "ouchi/epc_ouchi_btn_close_on.png";
constexpr const char* kClick = "epc_buttonclick.mp3";
constexpr float kCloseWait = 0.5f, kFade = 0.5f;
constexpr engine::Color4B kPaper{245, 240, 225, 255};
}  // namespace

Ptr<engine::Scene> EPCOuchiLayer::scene() {
  auto scene = engine::Scene::create();
  if (auto page = create()) scene->addChild(page);
  return scene;
}

Ptr<EPCOuchiLayer> EPCOuchiLayer::create() {
  auto page = engine::make<EPCOuchiLayer>();
  if (!page->init()) return nullptr;
  return page;
}

bool EPCOuchiLayer::init() {
  isButtonBusy = false;
  isEntering = true;
  auto& director = Director::instance();
  visibleSize_ = director.getVisibleSize();
  float W = visibleSize_.width, H = visibleSize_.height;
  EPCSoundManager::instance()->preloadEffect(EPCUtil::sound(kClick));

  addChild(engine::LayerColor::create(kPaper, W, H));
  auto picture = engine::Sprite::create(EPCUtil::image(kPicture));
  int h = picture ? int(picture->getContentSize().height) : 0;
  auto content = engine::Layer::create();
  content->setContentSize({W, float(h)});
  auto view = engine::ScrollView::create({W, H}, content);
  view->setDirection(engine::ScrollDirection::Vertical);
  view->setTouchEnabled(false);
  view->setPosition(0, 0);
  if (picture) {
    picture->setPosition(W / 2, float(h / 2));
    content->addChild(picture);
  }
  view->setContentOffset(view->minContainerOffset());
  addChild(view);
  if (auto header = engine::Sprite::create(EPCUtil::image(kHeader))) {
    header->setPosition(W / 2, H - 23);
    addChild(header);
  }
  auto close = kit::BaseLayer::createMenuItem(EPCUtil::image(kClose), EPCUtil::image(kCloseOn),
                                              engine::Vec2{20, H - 20},
                                              [this](engine::MenuItem* i) { btnReturnCallback(i); });
  addChild(kit::menuOf({close}));
  auto& cache = director.textureCache();
  for (auto* file : {kCloseOn, kClose, kHeader, kPicture}) cache.removeTextureForKey(EPCUtil::image(file));
  return true;
}

void EPCOuchiLayer::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  isEntering = false;
}

void EPCOuchiLayer::btnReturnCallback(engine::Ref*) {
  if (isEntering || isButtonBusy) return;
  isButtonBusy = true;
  EPCSoundManager::instance()->playEffect(EPCUtil::sound(kClick));
  runAction(
      engine::sequence({engine::delay(kCloseWait), engine::callFunc([this] { btnReturnCallback2(); })}));
}

void EPCOuchiLayer::btnReturnCallback2() {
  Director::instance().textureCache().removeUnusedTextures();
  Director::instance().replaceScene(engine::TransitionScene::fade(kFade, EPCTopLayer::scene()));
}

void EPCOuchiLayer::backKeyCallback() {
  if (isButtonBusy || isEntering) return;
  VLib::VDeviceBridgeEngine::sharedEngine()->setIsHandleBackKeyForAppExit(true);
  btnReturnCallback(nullptr);
}
