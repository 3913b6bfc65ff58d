#include "games/ewta/help_screen.hpp"

#include "engine/director.hpp"
#include "games/ewta/title_screen.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kPage = "ewta_ouchi_bg.png";
constexpr const char* kHeader = "ewta_ouchi_header.png";
constexpr const char* kClose = "ewta_ouchi_btn_close.png";
constexpr const char* kClosePressed = "ewta_ouchi_btn_close_on.png";
constexpr const char* kButtonSound = "ewta_buttonclick.mp3";
constexpr engine::Color4B kCream{245, 240, 225, 255};
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> EWTAOuchiLayer::sceneWith() {
  auto layer = kit::createScreen<EWTAOuchiLayer>();
  if (!layer) return nullptr;
  auto scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool EWTAOuchiLayer::init() {
  if (!EWTABaseLayer::init()) return false;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto page = createSprite(EWTAUtil::image(kPage), {W / 2, H - 160});
  auto header = createSprite(EWTAUtil::image(kHeader), {W / 2, H - 23});
  auto close = createMenuItem(EWTAUtil::image(kClose), EWTAUtil::image(kClosePressed), Vec2{20, H - 20},
                              [this](engine::MenuItem* i) { this->close(i); });
  if (!page || !header || !close) return false;  // a page without its explanation or its way out
  addChild(engine::LayerColor::create(kCream, W, H), 0);
  addChild(page, 1);
  addChild(header, 2);
  addChild(kit::menuOf({close}), 3);
  auto& cache = Director::instance().textureCache();
  for (const char* file : {kPage, kHeader, kClose, kClosePressed})
    cache.removeTextureForKey(EWTAUtil::image(file));
  return true;
}

void EWTAOuchiLayer::onEnterTransitionDidFinish() {
  EWTABaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EWTAOuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  EWTASoundManager::instance()->playEffect(EWTAUtil::sound(kButtonSound));
  if (auto title = EWTATitleCreditLayer::sceneWith(true))
    Director::instance().replaceScene(engine::TransitionScene::fade(kFade, title));
}
