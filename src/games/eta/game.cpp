#include "games/eta/game.hpp"

#include "games/eta/title_screen.hpp"

ETADataStore* ETADataStore::instance() {
  if (!_instance) {
    _instance = new ETADataStore();
    _instance->retain();
  }
  return _instance;
}

void ETADataStore::purgeInstance() {
  if (_instance) _instance->release();
  _instance = nullptr;
}

ETALoadingLayer::ETALoadingLayer()
    : kit::LoadingLayer([](int level, bool skip) { return ETATitleCreditLayer::sceneWith(level, skip); }) {}

engine::Ptr<engine::Scene> ETALoadingLayer::sceneWith(int level, bool skipOpening) {
  return kit::LoadingLayer::sceneWith(engine::make<ETALoadingLayer>(), level, skipOpening);
}
