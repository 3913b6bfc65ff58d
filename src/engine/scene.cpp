/*
 * Sets up window-sized scenes and layers, fills rectangles with colour, and runs the fade between
 * two scenes. A transition is itself a scene that holds the outgoing and incoming ones: step
 * advances its clock, visit draws whichever scene the clock calls for under a colour cover, and
 * finish passes the incoming scene to the director. Touch events are off from onEnter until finish
 * or onExit turns them on again.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/director.hpp"
#include "engine/events.hpp"

namespace engine {

Scene::Scene() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getWinSize());
}

Layer::Layer() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getWinSize());
}

LayerColor::LayerColor(Color4B c)
    : LayerColor(c, Director::instance().getWinSize().width, Director::instance().getWinSize().height) {}

LayerColor::LayerColor(Color4B c, float w, float h) {
  setContentSize({w, h});
  // The displayed values are set along with the plain ones because draw reads only the displayed
  // ones.
  color_ = displayedColor_ = {c.r, c.g, c.b};
  opacity_ = displayedOpacity_ = c.a;
  setCascadeOpacityEnabled(false);
}

void LayerColor::draw(RenderContext& ctx, const Affine& world) {
  drawColouredRect(ctx, world, size_,
                   {displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_}, blend_);
}

void drawColouredRect(RenderContext& ctx, const Affine& world, Size size, Color4B colour, BlendMode blend) {
  // A fully transparent fill is skipped, so a layer with alpha 0 costs no draw call.
  if (!ctx.device || colour.a == 0) return;
  Affine t = ctx.view * world;
  Vertex v[4] = {{t.apply({0, 0}), colour, {}},
                 {t.apply({size.width, 0}), colour, {}},
                 {t.apply({size.width, size.height}), colour, {}},
                 {t.apply({0, size.height}), colour, {}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  ctx.device->drawTriangles(nullptr, v, kQuad, blend);
}

TransitionScene::TransitionScene(float duration, Ptr<Scene> in, Color3B colour)
    : duration_(duration), in_(std::move(in)), colour_(colour) {}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director::instance().eventDispatcher().setEnabled(false);  // nobody taps into a fading scene
  if (out_) out_->onExitTransitionDidStart();
  // The incoming scene enters at the start of the fade, not at its end, so it is already running
  // when it first shows.
  if (in_) in_->onEnter();
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director::instance().eventDispatcher().setEnabled(true);
}

void TransitionScene::step(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  if (elapsed_ >= duration_) finish();
}

void TransitionScene::finish() {
  finished_ = true;
  // Holds a reference to this object until the function returns, in case the director drops its
  // own when the scene is replaced.
  Ptr<TransitionScene> keep(this);
  if (out_) {
    out_->onExit();
    out_->cleanup();
    out_ = nullptr;
  }
  Director::instance().eventDispatcher().setEnabled(true);
  // A scene asked for during this step (the back key's menu, say) wins over the one this fade brings.
  if (!Director::instance().hasNextScene()) Director::instance().replaceScene(in_);
}

// Unlike finish, this also exits the incoming scene, which entered in onEnter and will not be
// shown. Its own onExit then turns touch events back on.
void TransitionScene::abandon() {
  finished_ = true;
  Ptr<TransitionScene> keep(this);
  for (Ptr<Scene>* scene : {&out_, &in_}) {
    if (!*scene) continue;
    (*scene)->onExit();
    (*scene)->cleanup();
    *scene = nullptr;
  }
  onExit();
  cleanup();
}

void TransitionScene::visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) {
  // A duration of zero counts as complete: the incoming scene shows with no cover.
  float t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1;
  Scene* shown = t < 0.5f ? out_.get() : in_.get();
  if (shown) shown->visit(ctx, parentToWorld, parentDirty);
  // The cover rises to full at the halfway point and falls again, so the switch of scenes happens
  // while the colour hides both. At t = 0.25 it is 0.5, an alpha of 127; at t = 0.5 it is 1, an
  // alpha of 255.
  float cover = t < 0.5f ? t * 2 : (1 - t) * 2;
  auto alpha = static_cast<std::uint8_t>(std::clamp(cover, 0.f, 1.f) * 255);
  drawColouredRect(ctx, {}, Director::instance().getWinSize(), {colour_.r, colour_.g, colour_.b, alpha},
                   BlendMode::Normal);
}

}  // namespace engine
