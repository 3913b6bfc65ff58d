/*
 * Moves the curtain halves, resolves picture names before they are decoded, and ties the kit's
 * entry scene to this game's title. Opening and closing travel the same distance with opposite
 * signs, so a finished opening followed by a finished closing puts both halves back where they
 * began.
 */
#include "games/eist/game.hpp"

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "games/eist/rules.hpp"
#include "games/eist/title_screen.hpp"

namespace {
constexpr float kOpenWait = 0.5f, kCloseWait = 1.0f, kMove = 1.0f, kOverlap = 40;

void slide(engine::Sprite* sprite, float wait, float dx) {
  if (sprite) sprite->runAction(engine::sequence({engine::delay(wait), engine::moveBy(kMove, {dx, 0})}));
}
// Half the screen plus a margin: a visible width of 320 gives 160 + 40 = 200.
float travel() {
  return engine::Director::instance().getVisibleSize().width / 2 + kOverlap;
}
}  // namespace

std::vector<int> EISTUtil::createRandomIndexs(int n) {
  return eist::createRandomIndexs(n);
}

void EISTUtil::prefetchCommonImages(std::initializer_list<const char*> files) {
  std::vector<std::string> paths;
  for (const char* file : files) paths.push_back(commonImage(file));
  engine::Director::instance().textureCache().prefetch(paths);
}

void EISTUtil::openCurtain(engine::Sprite* left, engine::Sprite* right) {
  slide(left, kOpenWait, -travel());
  slide(right, kOpenWait, travel());
}

void EISTUtil::closeCurtain(engine::Sprite* left, engine::Sprite* right) {
  slide(left, kCloseWait, travel());
  slide(right, kCloseWait, -travel());
}

EISTLoadingLayer::EISTLoadingLayer()
    : kit::LoadingLayer(
          [](int category, bool skip) { return EISTTitleCreditLayer::sceneWith(category, skip); }) {}

engine::Ptr<engine::Scene> EISTLoadingLayer::sceneWith(int category, bool skipOpening) {
  // A category outside 0 to 2 gives null instead of a scene, so callers have to test the result.
  if (!eist::isCategory(category)) return nullptr;
  return kit::LoadingLayer::sceneWith(engine::make<EISTLoadingLayer>(), category, skipOpening);
}
