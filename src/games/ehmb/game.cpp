#include "games/ehmb/game.hpp"

#include "games/ehmb/title_screen.hpp"

void EHMBLayer::goHome() {
  kit::ThinLayer::goHome({EHMBDataStore::purgeInstance, EHMBSoundManager::purgeInstance, 0});
}

void EHMBLayer::playEffectWithDelay(float seconds, std::string path) {
  kit::ThinLayer::playEffectWithDelay(
      seconds, std::move(path), [](const std::string& p) { EHMBSoundManager::instance()->playEffect(p); });
}

engine::Ptr<engine::Scene> EHMBLoadingLayer::sceneWith(int code, bool skipOpening) {
  auto* store = EHMBDataStore::instance();
  store->isFullMenu = code == kFullMenu;
  store->mode = code;
  store->isTitleShown = skipOpening;
  return kit::StoreLoadingLayer::sceneWith([] { return EHMBTopLayer::scene(); }, kWait, 0);
}
