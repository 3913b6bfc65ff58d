#include "games/kit/loading_layer.hpp"

#include "app/data_store.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/log.hpp"
#include "games/kit/base_layer.hpp"

namespace kit {

namespace {
// A first screen that could not be built (pictures of its pack gone or unreadable, though the pack's
// version says current; each one is recorded as missing) is never shown half made, and the entry
// scene, which draws nothing, does not stay: the child goes back to the shelf it came from, which has
// the content's packs fetched again.
void openOrGoBack(engine::Ptr<engine::Scene> next, float fade) {
  if (kit::replaceWith(std::move(next), fade)) return;
  auto* store = VDataStore::instance();
  store->unopenedContent = store->getSelectedGameName();
  engine::log("content {} cannot open: its first screen could not be built", store->unopenedContent);
  backToShelf();
}
}  // namespace

void LoadingLayer::onEnter() {
  Layer::onEnter();
  runAction(engine::sequence({engine::delay(kWait), engine::callFunc([this] { _onEnterLater(); })}));
}

void LoadingLayer::_onEnterLater() {
  openOrGoBack(first_ ? first_(getCode(), getIsSkipOpening()) : nullptr, 0);
}

engine::Ptr<engine::Scene> StoreLoadingLayer::sceneWith(SceneMaker top, float wait, float fadeSeconds) {
  auto scene = engine::Scene::create();
  scene->addChild(engine::make<StoreLoadingLayer>(std::move(top), wait, fadeSeconds));
  return scene;
}

void StoreLoadingLayer::onEnterTransitionDidFinish() {
  Layer::onEnterTransitionDidFinish();
  runAction(engine::sequence({engine::delay(wait_), engine::callFunc([this] { onEnterCallback(); })}));
}

void StoreLoadingLayer::onEnterCallback() {
  openOrGoBack(top_ ? top_() : nullptr, fade_);
}

}  // namespace kit
