// The entry scene of a game: a layer that draws nothing, keeps the launch arguments, waits a moment
// after it is entered and replaces itself with the game's first screen.
//
// Chance is not reseeded here: the app seeds the engine's one generator, so that a seed and a list of
// touches replay the same game.
#pragma once

#include <functional>

#include "engine/scene.hpp"

namespace kit {

using SceneMaker = std::function<engine::Ptr<engine::Scene>()>;

// Template A: the layer keeps the code and the skip-opening flag and hands both to the first screen.
class LoadingLayer : public engine::Layer {
 public:
  using FirstScreen = std::function<engine::Ptr<engine::Scene>(int code, bool skipOpening)>;
  static constexpr float kWait = 0.2f;

  explicit LoadingLayer(FirstScreen first) : first_(std::move(first)) {}
  template <class T>
  static engine::Ptr<engine::Scene> sceneWith(engine::Ptr<T> layer, int code, bool skipOpening) {
    layer->setCode(code);
    layer->setIsSkipOpening(skipOpening);
    auto scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
  }

  virtual bool getIsSkipOpening() const { return isSkipOpening_; }
  virtual void setIsSkipOpening(bool skip) { isSkipOpening_ = skip; }
  int getCode() const { return code_; }
  void setCode(int code) { code_ = code; }

  void onEnter() override;
  void _onEnterLater();

 private:
  FirstScreen first_;
  int code_ = 0;
  bool isSkipOpening_ = false;
};

// Template B: the arguments were written into the game's options store; the layer only waits for the
// end of its enter transition and opens the top screen, directly or through a fade.
class StoreLoadingLayer : public engine::Layer {
 public:
  StoreLoadingLayer(SceneMaker top, float wait, float fadeSeconds)
      : top_(std::move(top)), wait_(wait), fade_(fadeSeconds) {}
  static engine::Ptr<engine::Scene> sceneWith(SceneMaker top, float wait, float fadeSeconds);

  void onEnterTransitionDidFinish() override;
  void onEnterCallback();

 private:
  SceneMaker top_;
  float wait_, fade_;
};

}  // namespace kit
