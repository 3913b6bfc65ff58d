#include "games/eek/game.hpp"

#include "games/eek/title_screen.hpp"

EEKDataStore* EEKDataStore::instance() {
  if (!_instance) {
    _instance = new EEKDataStore();
    _instance->retain();
  }
  return _instance;
}

void EEKDataStore::purgeInstance() {
  if (_instance) _instance->release();
  _instance = nullptr;
}

EEKLoadingLayer::EEKLoadingLayer()
    : kit::LoadingLayer(
          [](int category, bool skip) { return EEKTitleCreditLayer::sceneWith(category, skip); }) {}

engine::Ptr<engine::Scene> EEKLoadingLayer::sceneWith(int category, bool skipOpening) {
  if (!eek::isCategory(category)) return nullptr;
  return kit::LoadingLayer::sceneWith(engine::make<EEKLoadingLayer>(), category, skipOpening);
}
