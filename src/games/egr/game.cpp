/*
 * Joins the kit's loading scene to this game's title, so that a valid pattern opens its title
 * screen, and gives the other screens one short way to the sound manager and the shared effects.
 */
#include "games/egr/game.hpp"

#include "games/egr/title_screen.hpp"

EGRLoadingLayer::EGRLoadingLayer()
    : kit::LoadingLayer(
          [](int pattern, bool skip) { return EGRTitleCreditLayer::sceneWith(pattern, skip); }) {}

engine::Ptr<engine::Scene> EGRLoadingLayer::sceneWith(int pattern, bool skipOpening) {
  if (!egr::isPattern(pattern)) return nullptr;
  return kit::LoadingLayer::sceneWith(engine::make<EGRLoadingLayer>(), pattern, skipOpening);
}

namespace egr {
EGRSoundManager& sounds() {
  return *EGRSoundManager::instance();
}
void playCommon(const char* file) {
  sounds().playEffect(EGRUtil::commonSound(file));
}
}  // namespace egr
