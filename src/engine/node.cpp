/*
 * Maintains the scene tree: ownership, order, lifecycle, inherited colour and opacity, transforms
 * and drawing. A parent holds its children by Ptr and a child points back with a plain pointer.
 * Entering, leaving and cleanup pass down the tree, and `running_` decides whether new actions and
 * scheduled calls start paused. Displayed colour and opacity are pushed down when they change,
 * while transforms are computed on demand and sorting waits until the order is needed.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/events.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace {
// Shared by all nodes and raised on each add or reorder, so it orders siblings of equal z. It is a
// plain integer, so the tree must be changed from one thread only.
std::uint64_t nextArrival = 0;
}

Node::Node() = default;

Node::~Node() {
  // Children outlive nothing: detach them so they don't point back at us.
  for (auto& c : children_) c->parent_ = nullptr;
  auto& d = Director::instance();
  // Scheduled callbacks hold a plain `this`, so they must not outlast the node.
  d.scheduler().unscheduleAllForTarget(this);
  d.actionManager().removeAllFromTarget(this);
  d.eventDispatcher().removeForTarget(this);
}

// A child that already has a parent is ignored; to move a node, remove it first. With kInvalidTag
// the child keeps the tag it has.
void Node::addChild(Ptr<Node> child, int z, int tag) {
  if (!child || child->parent_) return;
  child->parent_ = this;
  child->z_ = z;
  if (tag != kInvalidTag) child->tag_ = tag;
  child->arrival_ = ++nextArrival;
  children_.push_back(child);
  childrenSorted_ = false;
  // 255 and white are the neutral values: they leave the child's own opacity and colour as they
  // are.
  child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
  child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : colors::kWhite);
  // Under a running parent the child enters at once; otherwise it waits for the parent's own
  // onEnter().
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Ptr<Node> child, int z, const std::string& name) {
  if (child) child->setName(name);
  addChild(std::move(child), z, kInvalidTag);
}

void Node::removeChild(Node* child, bool cleanupChild) {
  auto it =
      std::find_if(children_.begin(), children_.end(), [&](const Ptr<Node>& c) { return c.get() == child; });
  if (it == children_.end()) return;
  // Holds the child through its callbacks and the erase, either of which could drop the last
  // reference.
  Ptr<Node> keep = *it;
  if (running_) {
    keep->onExitTransitionDidStart();
    keep->onExit();
  }
  // Without cleanup the child keeps its actions and scheduled calls, paused by onExit(), and they
  // resume when it is added again. `parent_` is cleared only afterwards, so the callbacks can
  // still reach the parent.
  if (cleanupChild) keep->cleanup();
  keep->parent_ = nullptr;
  // The exit callbacks may have changed the children: find the child again.
  auto again = std::find(children_.begin(), children_.end(), keep);
  if (again != children_.end()) children_.erase(again);
}

void Node::removeChildByTag(int tag, bool c) {
  if (Node* n = getChildByTag(tag)) removeChild(n, c);
}
void Node::removeChildByName(const std::string& name, bool c) {
  if (Node* n = getChildByName(name)) removeChild(n, c);
}

void Node::removeAllChildren(bool cleanupChildren) {
  // The list is taken out first, so callbacks may change `children_` without disturbing the loop.
  // A child that calls removeFromParent() while leaving is no longer found and does not leave
  // twice; one added meanwhile stays.
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) {
    if (running_) {
      c->onExitTransitionDidStart();
      c->onExit();
    }
    if (cleanupChildren) c->cleanup();
    c->parent_ = nullptr;
  }
}

// The parent may hold the last reference, so a caller without a Ptr of its own must not use the
// node afterwards.
void Node::removeFromParent(bool c) {
  if (parent_) parent_->removeChild(this, c);
}

Node* Node::getChildByTag(int tag) const {
  for (auto& c : children_)
    if (c->tag_ == tag) return c.get();
  return nullptr;
}
Node* Node::getChildByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// The new arrival number puts the child in front of siblings with the same z, even when its z does
// not change.
void Node::reorderChild(Node* child, int z) {
  if (!child || child->parent_ != this) return;
  child->z_ = z;
  child->arrival_ = ++nextArrival;
  childrenSorted_ = false;
}

// Without a parent the value is only stored, and addChild() sets it again from its own argument.
void Node::setLocalZOrder(int z) {
  if (parent_)
    parent_->reorderChild(this, z);
  else
    z_ = z;
}

// Null when the topmost ancestor is not a Scene, as in a tree not yet attached to one.
Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::sortChildren() {
  if (childrenSorted_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Ptr<Node>& a, const Ptr<Node>& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
  childrenSorted_ = true;
}

void Node::setColor(Color3B c) {
  color_ = c;
  updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : colors::kWhite);
}

void Node::setOpacity(std::uint8_t o) {
  opacity_ = o;
  updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Scales the node's opacity by what its parent passes down: 128 under 128 gives 128 * 128 / 255 =
// 64. A node that does not cascade passes 255 on, so its children show their own opacity.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
  displayedOpacity_ = static_cast<std::uint8_t>(opacity_ * parentOpacity / 255);
  std::uint8_t down = cascadeOpacity_ ? displayedOpacity_ : 255;
  for (auto& c : children_) c->updateDisplayedOpacity(down);
}

void Node::updateDisplayedColor(Color3B p) {
  displayedColor_ = {static_cast<std::uint8_t>(color_.r * p.r / 255),
                     static_cast<std::uint8_t>(color_.g * p.g / 255),
                     static_cast<std::uint8_t>(color_.b * p.b / 255)};
  Color3B down = cascadeColor_ ? displayedColor_ : colors::kWhite;
  for (auto& c : children_) c->updateDisplayedColor(down);
}

Affine Node::nodeToParentTransform() const {
  // translate(position) · rotate · skew · scale · translate(-anchor); a layer that ignores its anchor
  // is placed by its lower left corner.
  Vec2 ap = getAnchorPointInPoints();
  float sx = scaleX_ * cameraScaleX_, sy = scaleY_;
  // Negated so that positive degrees turn clockwise with y pointing up.
  float r = -degreesToRadians(rotation_);
  float cs = std::cos(r), sn = std::sin(r);
  Affine t{cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
  // Without skew the product of rotation and scale above is enough; with it, the matrices are
  // multiplied out in full.
  if (skewX_ != 0 || skewY_ != 0) {
    Affine skew{1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
    t = Affine{cs, sn, -sn, cs, 0, 0} * skew * Affine::scale(sx, sy);
  }
  Vec2 pos = position_;
  if (ignoreAnchor_) pos += ap;
  // The translation is still zero here, so this is where the linear part alone takes the anchor;
  // the difference puts the anchor on `pos`. With scale 2, anchor offset (50, 20) and position
  // (200, 100), `moved` is (100, 40) and the translation becomes (100, 60).
  Vec2 moved = t.apply(ap);
  t.tx = pos.x - moved.x;
  t.ty = pos.y - moved.y;
  return t;
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor multiplies from the left, so a point passes through the innermost transform
  // first. Nothing is cached, and the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

// The upright box, in the parent's space, around the four transformed corners: a node of 100 by 40
// turned by 90 degrees gives 40 by 100. Children that reach outside do not count.
Rect Node::getBoundingBox() const {
  Affine t = nodeToParentTransform();
  Vec2 p[4] = {t.apply({0, 0}), t.apply({size_.width, 0}), t.apply({0, size_.height}),
               t.apply({size_.width, size_.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (auto& q : p) {
    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Tests in the node's own space, so a rotated or scaled node is hit by its true shape. Visibility
// is left to the caller.
bool Node::hitTest(Vec2 world) const {
  Vec2 local = convertToNodeSpace(world);
  return Rect(0, 0, size_.width, size_.height).contains(local);
}

void Node::onEnter() {
  // Set before the children enter: a sibling added by a child's onEnter() is then entered by
  // addChild(), and since the copy lacks it, not a second time here.
  running_ = true;
  resume();
  // Copy: a child's onEnter may add or remove siblings.
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExitTransitionDidStart();
}

void Node::onExit() {
  pause();
  running_ = false;
  auto kids = children_;
  for (auto& c : kids)
    if (c->parent_ == this) c->onExit();
}

// Drops actions and scheduled calls for the whole subtree, so a node added again after this has to
// start them anew.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  auto kids = children_;
  for (auto& c : kids) c->cleanup();
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
  // The node is held for the length of its own callback, so the callback may remove it.
  Director::instance().scheduler().schedule(
      [this, fn = std::move(fn)](float dt) {
        Ptr<Node> keep(this);
        fn(dt);
      },
      this, interval, repeat, delay, !running_, key, this);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  schedule(std::move(fn), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
  Director::instance().scheduler().unschedule(key, this);
}
bool Node::isScheduled(const std::string& key) const {
  return Director::instance().scheduler().isScheduled(key, this);
}

void Node::scheduleUpdate(int priority) {
  Director::instance().scheduler().scheduleUpdate(
      [this](float dt) {
        Ptr<Node> keep(this);
        update(dt);
      },
      this, priority, !running_, this);
}

void Node::unscheduleUpdate() {
  Director::instance().scheduler().unscheduleUpdate(this);
}
void Node::unscheduleAllCallbacks() {
  Director::instance().scheduler().unscheduleAllForTarget(this);
}

// On a node that is not running the action is added paused; resume() in onEnter() sets it going.
Action* Node::runAction(Ptr<Action> action) {
  return Director::instance().actionManager().add(std::move(action), this, !running_);
}
void Node::stopAllActions() {
  Director::instance().actionManager().removeAllFromTarget(this);
}
void Node::stopAction(Action* a) {
  Director::instance().actionManager().remove(a);
}
void Node::stopActionByTag(int tag) {
  Director::instance().actionManager().removeByTag(tag, this, false);
}
void Node::stopAllActionsByTag(int tag) {
  Director::instance().actionManager().removeByTag(tag, this, true);
}
Action* Node::getActionByTag(int tag) const {
  return Director::instance().actionManager().getByTag(tag, this);
}
std::size_t Node::getNumberOfRunningActions() const {
  return Director::instance().actionManager().count(this);
}

// Stops scheduled calls, actions and event listeners of this node alone; its children go on unless
// they are paused too.
void Node::pause() {
  auto& d = Director::instance();
  d.scheduler().pauseTarget(this);
  d.actionManager().pauseTarget(this);
  d.eventDispatcher().pauseForTarget(this);
}

// onEnter() calls this, so a pause set by hand before the node enters does not last.
void Node::resume() {
  auto& d = Director::instance();
  d.scheduler().resumeTarget(this);
  d.actionManager().resumeTarget(this);
  d.eventDispatcher().resumeForTarget(this);
}

// Walks the live list, not a copy, so drawing code must not add or remove children of a node being
// visited.
void Node::visitChildren(RenderContext& ctx, const Affine& world, bool before) {
  for (auto& c : children_) {
    if ((c->z_ < 0) != before) continue;
    c->visit(ctx, world);
  }
}

// Children with negative z are drawn behind the node and the rest in front. A hidden node skips
// its whole subtree, sorting included.
void Node::visit(RenderContext& ctx, const Affine& parentToWorld, bool) {
  if (!visible_) return;
  sortChildren();
  Affine world = parentToWorld * nodeToParentTransform();
  visitChildren(ctx, world, true);
  draw(ctx, world);
  visitChildren(ctx, world, false);
}

// Follows the order of visit() but includes hidden nodes. It works on a copy of the child list, so
// `fn` may change the children; one that it removes is still visited.
void forEachInDrawOrder(Node* root, const std::function<void(Node*)>& fn) {
  root->sortChildren();
  auto kids = root->getChildren();
  for (auto& c : kids)
    if (c->getLocalZOrder() < 0) forEachInDrawOrder(c.get(), fn);
  fn(root);
  for (auto& c : kids)
    if (c->getLocalZOrder() >= 0) forEachInDrawOrder(c.get(), fn);
}

}  // namespace engine
