#include "games/eta/help_screen.hpp"

#include "engine/director.hpp"
#include "games/eta/title_screen.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kPage = "eta_ouchi_bg.png";
constexpr const char* kHeader = "eta_ouchi_header.png";
constexpr const char* kClose = "eta_ouchi_btn_close.png";
constexpr const char* kClosePressed = "eta_ouchi_btn_close_on.png";
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
constexpr engine::Color4B kCream{245, 240, 225, 255};
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> ETAOuchiLayer::sceneWith(int level) {
  auto layer = kit::createScreen<ETAOuchiLayer>();
  if (!layer) return nullptr;
  layer->initWith(level);
  auto scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

bool ETAOuchiLayer::init() {
  if (!ETABaseLayer::init()) return false;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  auto page = createSprite(ETAUtil::image(kPage), {W / 2, H - 240});
  auto header = createSprite(ETAUtil::image(kHeader), {W / 2, H - 23});
  auto close = createMenuItem(ETAUtil::image(kClose), ETAUtil::image(kClosePressed), Vec2{20, H - 20},
                              [this](engine::MenuItem* i) { this->close(i); });
  if (!page || !header || !close) return false;  // a page without its explanation or its way out
  addChild(engine::LayerColor::create(kCream, W, H), 0);
  addChild(page, 1);
  addChild(header, 2);
  addChild(kit::menuOf({close}), 3);
  auto& cache = Director::instance().textureCache();
  for (const char* file : {kPage, kHeader, kClose, kClosePressed})
    cache.removeTextureForKey(ETAUtil::image(file));
  return true;
}

void ETAOuchiLayer::onEnterTransitionDidFinish() {
  ETABaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void ETAOuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  ETASoundManager::instance()->playEffect(ETAUtil::sound(kButtonSound));
  if (auto title = ETATitleCreditLayer::sceneWith(level_, true))
    Director::instance().replaceScene(engine::TransitionScene::fade(kFade, title));
}
