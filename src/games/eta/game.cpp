/*
 * Gives the kit's loading layer a callback that builds the title scene, and passes level and
 * opening choice through.
 */
#include "games/eta/game.hpp"

#include "games/eta/title_screen.hpp"

ETALoadingLayer::ETALoadingLayer()
    : kit::LoadingLayer([](int level, bool skip) { return ETATitleCreditLayer::sceneWith(level, skip); }) {}

engine::Ptr<engine::Scene> ETALoadingLayer::sceneWith(int level, bool skipOpening) {
  return kit::LoadingLayer::sceneWith(engine::make<ETALoadingLayer>(), level, skipOpening);
}
