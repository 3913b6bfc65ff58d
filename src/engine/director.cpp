#include "engine/director.hpp"

#include <algorithm>
#include <cmath>

#include "engine/actions.hpp"
#include "engine/events.hpp"
#include "engine/main_thread.hpp"
#include "engine/scene.hpp"
#include "engine/step_guard.hpp"
#include "engine/texture.hpp"

namespace engine {

namespace {
Director* current = nullptr;
}

Director& Director::instance() {
  if (!current) current = new Director();
  return *current;
}

void Director::reset() {
  delete current;
  current = nullptr;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>()) {
  current = this;  // nodes made while we are still being built reach us
  updateViewport();
}

Director::~Director() {
  // Scenes first: their nodes unregister from the services below as they go.
  Ptr<Scene> running = std::move(running_), next = std::move(next_);
  auto stack = std::move(stack_);
  if (running) {
    running->onExit();
    running->cleanup();
  }
  running = nullptr;
  next = nullptr;
  stack.clear();
  SpriteFrameCache::instance().removeSpriteFrames();
  textures_->removeAllTextures();
}

void Director::setFrameSize(Size pixels) {
  frame_ = pixels;
  updateViewport();
}

void Director::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
  design_ = {w, h};
  policy_ = policy;
  updateViewport();
}

void Director::updateViewport() {
  float sx = frame_.width / design_.width, sy = frame_.height / design_.height;
  switch (policy_) {
    case ResolutionPolicy::ExactFit:
      break;
    case ResolutionPolicy::NoBorder:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::ShowAll:
      sx = sy = std::min(sx, sy);
      break;
    case ResolutionPolicy::FixedHeight:
      sx = sy;
      design_.width = std::ceil(frame_.width / sx);
      break;
    case ResolutionPolicy::FixedWidth:
      sy = sx;
      design_.height = std::ceil(frame_.height / sy);
      break;
  }
  scaleX_ = sx;
  scaleY_ = sy;
  float vw = design_.width * sx, vh = design_.height * sy;
  viewport_ = {(frame_.width - vw) / 2, (frame_.height - vh) / 2, vw, vh};
}

Affine Director::viewTransform() const {
  // Design y grows upwards, pixels grow downwards.
  return {scaleX_, 0, 0, -scaleY_, viewport_.origin.x, viewport_.origin.y + viewport_.size.height};
}

Size Director::getVisibleSize() const {
  if (policy_ == ResolutionPolicy::NoBorder) return {frame_.width / scaleX_, frame_.height / scaleY_};
  return design_;
}

Vec2 Director::getVisibleOrigin() const {
  if (policy_ == ResolutionPolicy::NoBorder)
    return {(design_.width - frame_.width / scaleX_) / 2, (design_.height - frame_.height / scaleY_) / 2};
  return {};
}

void Director::runWithScene(Ptr<Scene> scene) {
  replaceScene(std::move(scene));
}

void Director::replaceScene(Ptr<Scene> scene) {
  if (!scene) return;
  if (!running_ && !next_) {
    next_ = std::move(scene);
    setNextScene();
    return;
  }
  next_ = std::move(scene);
}

void Director::pushScene(Ptr<Scene> scene) {
  if (!scene) return;
  if (running_) stack_.push_back(running_);
  sendCleanup_ = false;
  next_ = std::move(scene);
}

void Director::popScene() {
  if (stack_.empty()) return;
  sendCleanup_ = true;
  next_ = stack_.back();
  stack_.pop_back();
}

void Director::setNextScene() {
  auto* runningTransition = dynamic_cast<TransitionScene*>(running_.get());
  auto* nextTransition = dynamic_cast<TransitionScene*>(next_.get());
  Ptr<Scene> old = running_;
  // A transition that ends hands over the scene it has already entered. One replaced before it
  // ends takes both its scenes with it, so that neither keeps running unseen nor holds the other.
  bool handOver = runningTransition && next_.get() == runningTransition->inScene();
  if (runningTransition && !handOver) {
    runningTransition->abandon();
    old = nullptr;
  }
  // A transition leaves the old scene running until it ends, and then ends it itself.
  if (old && !nextTransition && !handOver) {
    old->onExitTransitionDidStart();
    old->onExit();
    if (sendCleanup_) old->cleanup();
  }
  if (nextTransition) nextTransition->setOutScene(old);
  running_ = std::move(next_);
  next_ = nullptr;
  sendCleanup_ = true;
  events_->cancelAllTouches();
  if (!running_) return;
  if (handOver) {
    old->onExit();
    old->cleanup();
  } else {
    running_->onEnter();
  }
  if (!nextTransition) running_->onEnterTransitionDidFinish();
}

void Director::step(float dt) {
  auto& guard = StepGuard::instance();
  guard.begin(dt);
  auto changeScene = [&] {
    if (next_ && guard.enter("scene change", next_.get())) setNextScene();
  };
  changeScene();
  // Background work finished since the last step reports now, at a known point of the clock.
  drainMainThreadQueue();
  if (!paused_) {
    totalTime_ += dt;
    scheduler_->update(dt);
    actions_->update(dt * scheduler_->timeScale());
    if (auto* t = dynamic_cast<TransitionScene*>(running_.get()); t && guard.enter("transition", t))
      t->step(dt);
  }
  // By index over the hooks there were: a hook added by a hook runs from the next step.
  for (std::size_t i = 0, n = stepHooks_.size(); i < n; ++i) {
    auto hook = stepHooks_[i];
    guard.enter("step hook");  // counted, never held back: sound positions follow the clock
    hook(dt);
  }
  changeScene();
  guard.end();
  ++frames_;
}

void Director::drawScene() {
  if (!device_) return;
  device_->clear({0, 0, 0, 255});
  if (!running_) return;
  RenderContext ctx;
  ctx.device = device_;
  ctx.view = viewTransform();
  // The scene shows only inside the design area: where it is letterboxed the bars stay black, as on a
  // phone whose view is set to that area. Where the area is larger than the frame the frame cuts it.
  int w = device_->width(), h = device_->height();
  // The pixels whose centres lie in the area, as a picture's own edges are drawn.
  auto edge = [](float v) { return int(std::ceil(v - 0.5f)); };
  int x0 = std::max(0, edge(viewport_.origin.x)), y0 = std::max(0, edge(viewport_.origin.y));
  int x1 = std::min(w, edge(viewport_.origin.x + viewport_.size.width));
  int y1 = std::min(h, edge(viewport_.origin.y + viewport_.size.height));
  bool letterboxed = x0 > 0 || y0 > 0 || x1 < w || y1 < h;
  if (letterboxed) device_->pushClip(x0, y0, x1 - x0, y1 - y0);
  running_->visit(ctx, {});
  if (letterboxed) device_->popClip();
}

void Director::pause() {
  paused_ = true;
}
void Director::resume() {
  paused_ = false;
}

void Director::setLifecycleCallbacks(std::function<void()> background, std::function<void()> foreground) {
  onBackground_ = std::move(background);
  onForeground_ = std::move(foreground);
}
void Director::enterBackground() {
  if (onBackground_) onBackground_();
}
void Director::enterForeground() {
  if (onForeground_) onForeground_();
}

}  // namespace engine
