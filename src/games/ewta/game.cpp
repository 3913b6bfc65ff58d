/*
 * Connects the entry scene to the title: the loading layer's callback builds the title scene,
 * passing on the skip flag.
 */
#include "games/ewta/game.hpp"

#include "games/ewta/title_screen.hpp"

EWTALoadingLayer::EWTALoadingLayer()
    : kit::LoadingLayer([](int, bool skip) { return EWTATitleCreditLayer::sceneWith(skip); }) {}

engine::Ptr<engine::Scene> EWTALoadingLayer::sceneWith(bool skipOpening) {
  return kit::LoadingLayer::sceneWith(engine::make<EWTALoadingLayer>(), 0, skipOpening);
}
