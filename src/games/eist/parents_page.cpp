#include "games/eist/parents_page.hpp"

#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/eist/title_screen.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kPicture = "eist_ouchi_bg.png";
constexpr const char* kHeader = "eist_ouchi_header.png";
constexpr const char* kClose = "eist_ouchi_btn_close.png";
constexpr const char* kCloseOn = "eist_ouchi_btn_close_on.png";
}  // namespace

engine::Ptr<engine::Scene> EISTOuchiLayer::sceneWith(int category) {
  auto scene = engine::Scene::create();
  if (auto page = kit::createScreen<EISTOuchiLayer>()) {
    page->initWith(category);
    scene->addChild(page);
  }
  return scene;
}

bool EISTOuchiLayer::init() {
  if (!EISTBaseLayer::init()) return false;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  float W = size.width, H = size.height;
  addChild(engine::LayerColor::create({245, 240, 225, 255}, W, H), 0);
  if (auto picture = createSprite(EISTUtil::commonImage(kPicture), Vec2{W / 2, H - 240}))
    addChild(picture, 1);
  if (auto header = createSprite(EISTUtil::commonImage(kHeader), Vec2{W / 2, H - 23})) addChild(header, 2);
  auto item = createMenuItem(EISTUtil::commonImage(kClose), EISTUtil::commonImage(kCloseOn), Vec2{20, H - 20},
                             [this](engine::MenuItem* i) { close(i); });
  addChild(kit::menuOf({item}), 3);
  auto& cache = Director::instance().textureCache();
  for (const char* file : {kPicture, kHeader, kClose, kCloseOn})
    cache.removeTextureForKey(EISTUtil::commonImage(file));
  return true;
}

void EISTOuchiLayer::onEnterTransitionDidFinish() {
  EISTBaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EISTOuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  EISTSoundManager::instance()->playEffect(EISTUtil::commonSound("eist_buttonclick.mp3"));
  Director::instance().replaceScene(
      engine::TransitionScene::fade(0.2f, EISTTitleCreditLayer::sceneWith(categoryCode, true)));
}
