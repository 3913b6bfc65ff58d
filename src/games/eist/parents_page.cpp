/*
 * Shows a single picture inside the kit's page frame and leads back to the title of the category
 * it was opened from. The category is handed over after init has run and is read when the page
 * closes.
 */
#include "games/eist/parents_page.hpp"

#include "engine/director.hpp"
#include "engine/texture.hpp"
#include "games/eist/title_screen.hpp"
#include "games/kit/picture_page.hpp"

using engine::Director;
using engine::Vec2;

namespace {
constexpr const char* kPicture = "eist_ouchi_bg.png";
}  // namespace

engine::Ptr<engine::Scene> EISTOuchiLayer::sceneWith(int category) {
  auto scene = engine::Scene::create();
  if (auto page = kit::createScreen<EISTOuchiLayer>()) {
    // init has already finished here, so nothing in init may depend on categoryCode.
    page->initWith(category);
    scene->addChild(page);
  }
  return scene;
}

bool EISTOuchiLayer::init() {
  if (!EISTBaseLayer::init()) return false;
  // A page whose close button is missing would keep the child; it is not shown.
  if (!kit::addPageFrame(*this, &EISTUtil::commonImage, "eist", [this](engine::MenuItem* i) { close(i); }))
    return false;
  _preLoadSounds();
  auto size = Director::instance().getVisibleSize();
  auto file = EISTUtil::commonImage(kPicture);
  if (auto picture = createSprite(file, Vec2{size.width / 2, size.height - 240})) addChild(picture, 1);
  // Gives up the cache's entry once the sprite has been made; the next visit asks for the file
  // again.
  Director::instance().textureCache().removeTextureForKey(file);
  return true;
}

void EISTOuchiLayer::onEnterTransitionDidFinish() {
  EISTBaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EISTOuchiLayer::close(engine::Ref*) {
  // A press that beginPress refuses neither clicks nor starts a second departure.
  if (!beginPress()) return;
  EISTSoundManager::instance()->playEffect(EISTUtil::commonSound("eist_buttonclick.mp3"));
  leaveFor(EISTTitleCreditLayer::sceneWith(categoryCode, true), 0.2f);
}
