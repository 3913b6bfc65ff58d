/*
 * Ties the kit's loading scene to this game: the constructor supplies the title to open, and
 * sceneWith refuses an unknown category before making a layer.
 */
#include "games/eek/game.hpp"

#include "games/eek/title_screen.hpp"

EEKLoadingLayer::EEKLoadingLayer()
    : kit::LoadingLayer(
          [](int category, bool skip) { return EEKTitleCreditLayer::sceneWith(category, skip); }) {}

engine::Ptr<engine::Scene> EEKLoadingLayer::sceneWith(int category, bool skipOpening) {
  if (!eek::isCategory(category)) return nullptr;
  return kit::LoadingLayer::sceneWith(engine::make<EEKLoadingLayer>(), category, skipOpening);
}
