/*
 * Makes the entry scene, giving the kit's loading layer the function that builds the story scene.
 */
#include "games/eps/game.hpp"

#include "games/eps/story_screen.hpp"

EPSLoadingLayer::EPSLoadingLayer()
    : kit::LoadingLayer([](int story, bool skip) { return EPSMainLayer::sceneWith(story, skip); }) {}

engine::Ptr<engine::Scene> EPSLoadingLayer::sceneWith(int story, bool skipOpening) {
  // Refuses codes outside 0 to 18 before a layer is made.
  if (!eps::isStory(story)) return nullptr;
  return kit::LoadingLayer::sceneWith(engine::make<EPSLoadingLayer>(), story, skipOpening);
}
