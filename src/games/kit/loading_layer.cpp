#include "games/kit/loading_layer.hpp"

#include "engine/actions.hpp"
#include "engine/director.hpp"

namespace kit {

namespace {
void replaceWith(engine::Ptr<engine::Scene> next, float fade) {
  if (!next) return;  // a screen that could not be built: stay rather than show nothing
  auto& director = engine::Director::instance();
  director.replaceScene(fade > 0 ? engine::Ptr<engine::Scene>(engine::TransitionScene::fade(fade, next))
                                 : next);
}
}  // namespace

void LoadingLayer::onEnter() {
  Layer::onEnter();
  runAction(engine::sequence({engine::delay(kWait), engine::callFunc([this] { _onEnterLater(); })}));
}

void LoadingLayer::_onEnterLater() {
  if (first_) replaceWith(first_(getCode(), getIsSkipOpening()), 0);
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
  if (top_) replaceWith(top_(), fade_);
}

}  // namespace kit
