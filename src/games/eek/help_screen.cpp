#include "games/eek/help_screen.hpp"

#include "engine/director.hpp"
#include "games/eek/title_screen.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kPage = "eek_ouchi_bg.png";
constexpr const char* kHeader = "eek_ouchi_header.png";
constexpr const char* kClose = "eek_ouchi_btn_close.png";
constexpr const char* kClosePressed = "eek_ouchi_btn_close_on.png";
constexpr const char* kButtonSound = "eek_buttonclick.mp3";
constexpr engine::Color4B kCream{245, 240, 225, 255};
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> EEKOuchiLayer::sceneWith(int category) {
  if (!eek::isCategory(category)) return nullptr;
  auto layer = kit::createScreen<EEKOuchiLayer>();
  if (layer) layer->initWith(category);
  return kit::sceneOf(layer);
}

bool EEKOuchiLayer::init() {
  if (!EEKBaseLayer::init()) return false;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  addChild(engine::LayerColor::create(kCream, W, H), 0);
  if (auto page = createSprite(EEKUtil::commonImage(kPage), {W / 2, H - 240})) addChild(page, 1);
  if (auto header = createSprite(EEKUtil::commonImage(kHeader), {W / 2, H - 23})) addChild(header, 2);
  addChild(kit::menuOf({createMenuItem(EEKUtil::commonImage(kClose), EEKUtil::commonImage(kClosePressed),
                                       Vec2{20, H - 20}, [this](engine::MenuItem* i) { close(i); })}),
           3);
  auto& cache = Director::instance().textureCache();
  for (const char* file : {kPage, kHeader, kClose, kClosePressed})
    cache.removeTextureForKey(EEKUtil::commonImage(file));
  return true;
}

void EEKOuchiLayer::onEnterTransitionDidFinish() {
  EEKBaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EEKOuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  EEKSoundManager::instance()->playEffect(EEKUtil::commonSound(kButtonSound));
  if (auto title = EEKTitleCreditLayer::sceneWith(category_, true))
    Director::instance().replaceScene(engine::TransitionScene::fade(kFade, title));
}
