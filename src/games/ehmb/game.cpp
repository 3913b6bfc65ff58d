/*
 * Tells taps from drags for the game's screens, names the singletons to purge on the way home, and
 * turns an entry code into store options before the title opens.
 */
#include "games/ehmb/game.hpp"

#include <cmath>

#include "engine/director.hpp"
#include "games/ehmb/title_screen.hpp"

void EHMBLayer::onTouchesBegan(std::vector<engine::Touch*>) {
  isTouchMoving = false;
}

void EHMBLayer::onTouchesMoved(std::vector<engine::Touch*> touches) {
  if (touches.empty() || !touches[0]) return;
  auto visible = engine::Director::instance().getVisibleSize();
  engine::Vec2 moved = touches[0]->getLocation() - touches[0]->startLocation;
  // On a view 320 wide the limit is 3.52, so a move of 3 is still a tap and one of 4 is a drag.
  // Moving back does not clear the flag.
  if (std::abs(moved.x) > visible.width * kMoveShare || std::abs(moved.y) > visible.height * kMoveShare)
    isTouchMoving = true;
}

void EHMBLayer::onTouchesEnded(std::vector<engine::Touch*>) {
  isTouchMoving = false;
}

void EHMBLayer::onTouchesCancelled(std::vector<engine::Touch*>) {
  isTouchMoving = false;
}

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
  // The entry code doubles as the mode: kFullMenu leaves 100 here until a range button writes 1 to
  // 9, while another code is played as it stands. The title's init reads the store, so these
  // writes come first.
  store->mode = code;
  store->isTitleShown = skipOpening;
  return kit::StoreLoadingLayer::sceneWith([] { return EHMBTopLayer::scene(); }, kWait, 0);
}
