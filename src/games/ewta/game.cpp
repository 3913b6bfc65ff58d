#include "games/ewta/game.hpp"

#include "games/ewta/title_screen.hpp"

EWTADataStore* EWTADataStore::instance() {
  if (!_instance) {
    _instance = new EWTADataStore();
    _instance->retain();
  }
  return _instance;
}

void EWTADataStore::purgeInstance() {
  if (_instance) _instance->release();
  _instance = nullptr;
}

EWTALoadingLayer::EWTALoadingLayer()
    : kit::LoadingLayer([](int, bool skip) { return EWTATitleCreditLayer::sceneWith(skip); }) {}

engine::Ptr<engine::Scene> EWTALoadingLayer::sceneWith(bool skipOpening) {
  return kit::LoadingLayer::sceneWith(engine::make<EWTALoadingLayer>(), 0, skipOpening);
}
