/*
 * Writes the visit's mode and level into the store before the entry scene is built, and lists what
 * is purged on going home.
 */
#include "games/epc/game.hpp"

#include "games/epc/top_screen.hpp"

void EPCLayer::goHome() {
  kit::ThinLayer::goHome({EPCDataStore::purgeInstance, EPCSoundManager::purgeInstance, kHomeFade});
}

engine::Ptr<engine::Scene> EPCLoadingLayer::sceneWith(bool freeMode, int level) {
  auto* store = EPCDataStore::instance();
  store->isFreeMode = freeMode;
  store->level = level;
  return kit::StoreLoadingLayer::sceneWith([] { return EPCTopLayer::scene(); }, kWait, kFade);
}
