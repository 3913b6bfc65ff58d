/*
 * Shows a still help picture inside the shared page frame and goes back to the title when closed.
 * sceneWith refuses an unknown category, builds the layer, then stores the category, which close
 * later hands to the title screen.
 */
#include "games/eek/help_screen.hpp"

#include "engine/director.hpp"
#include "games/eek/title_screen.hpp"
#include "games/kit/picture_page.hpp"

using engine::Director;

namespace {
constexpr const char* kPage = "eek_ouchi_bg.png";
constexpr const char* kButtonSound = "eek_buttonclick.mp3";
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
  kit::addPageFrame(*this, &EEKUtil::commonImage, "eek", [this](engine::MenuItem* i) { close(i); });
  auto size = Director::instance().getVisibleSize();
  auto file = EEKUtil::commonImage(kPage);
  if (auto page = createSprite(file, {size.width / 2, size.height - 240})) addChild(page, 1);
  // Dropped only after the sprite has been built from the same key.
  Director::instance().textureCache().removeTextureForKey(file);
  return true;
}

void EEKOuchiLayer::onEnterTransitionDidFinish() {
  EEKBaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EEKOuchiLayer::close(engine::Ref*) {
  // A refused press ends here, so a second tap cannot start another fade.
  if (!beginPress()) return;
  EEKSoundManager::instance()->playEffect(EEKUtil::commonSound(kButtonSound));
  leaveFor(EEKTitleCreditLayer::sceneWith(category_, true), kFade);
}
