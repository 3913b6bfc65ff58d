/*
 * Shows the explanation page and leads back to the title of the same level with its opening
 * skipped. The sounds are loaded in init, but the theme starts only when the entering transition
 * has finished.
 */
#include "games/eta/help_screen.hpp"

#include "engine/director.hpp"
#include "games/eta/title_screen.hpp"
#include "games/kit/picture_page.hpp"

using engine::Director;

namespace {
constexpr const char* kButtonSound = "eta_buttonclick.mp3";
constexpr float kFade = 0.2f;
}  // namespace

engine::Ptr<engine::Scene> ETAOuchiLayer::sceneWith(int level) {
  auto layer = kit::createScreen<ETAOuchiLayer>();
  // The level arrives after init has run, so init cannot depend on it; close reads it later.
  if (layer) layer->initWith(level);
  return kit::sceneOf(layer);
}

bool ETAOuchiLayer::init() {
  if (!ETABaseLayer::init()) return false;
  _preLoadSounds();
  // Without its explanation or its way out there is no page.
  return kit::addPicturePage(*this, &ETAUtil::image, "eta", 240,
                             [this](engine::MenuItem* i) { this->close(i); });
}

void ETAOuchiLayer::onEnterTransitionDidFinish() {
  ETABaseLayer::onEnterTransitionDidFinish();
  _playTheme();
  isEntering = false;
}

void ETAOuchiLayer::close(engine::Ref*) {
  if (!beginPress()) return;
  ETASoundManager::instance()->playEffect(ETAUtil::sound(kButtonSound));
  leaveFor(ETATitleCreditLayer::sceneWith(level_, true), kFade);
}
