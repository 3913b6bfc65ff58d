/*
 * Shows a page with one picture and a close button, starts the theme once the entering transition
 * has ended, and returns to the title scene when the button is pressed.
 */
#include "games/ewta/help_screen.hpp"

#include "engine/director.hpp"
#include "games/ewta/title_screen.hpp"
#include "games/kit/picture_page.hpp"

using engine::Director;

namespace {
constexpr const char* kButtonSound = "ewta_buttonclick.mp3";
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> EWTAOuchiLayer::sceneWith() {
  return kit::sceneOf(kit::createScreen<EWTAOuchiLayer>());
}

bool EWTAOuchiLayer::init() {
  if (!EWTABaseLayer::init()) return false;
  _preLoadSounds();
  // Without its explanation or its way out there is no page.
  return kit::addPicturePage(*this, &EWTAUtil::image, "ewta", 160,
                             [this](engine::MenuItem* i) { this->close(i); });
}

void EWTAOuchiLayer::onEnterTransitionDidFinish() {
  EWTABaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void EWTAOuchiLayer::close(engine::Ref*) {
  // A press that beginPress() refuses makes no sound and starts no second departure, so tapping
  // again during the fade changes nothing.
  if (!beginPress()) return;
  EWTASoundManager::instance()->playEffect(EWTAUtil::sound(kButtonSound));
  leaveFor(EWTATitleCreditLayer::sceneWith(true), kFade);
}
