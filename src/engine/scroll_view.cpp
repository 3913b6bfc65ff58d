/*
 * Moves a container node inside a fixed view, and builds a table of cells on top of that. The
 * container's position is the scroll offset: touches change it while a finger drags, and update
 * takes over once the finger lifts, coasting at the measured speed and then springing back into
 * bounds. Both share the drag state, so update only measures while dragging_ is set and only moves
 * the container while it is not. The table lays out its cells in reloadData and keeps the removed
 * ones for reuse.
 */
#include "engine/scroll_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/actions.hpp"
#include "engine/director.hpp"

namespace engine {

namespace {
constexpr float kMoveThreshold = 7;     // points a finger must travel before it is a drag
constexpr float kDeceleration = 0.95f;  // per 60th of a second
constexpr float kStopSpeed = 1;
constexpr float kFlickWindow = 0.05f;  // seconds of a drag whose speed a flick keeps
}  // namespace

ScrollView::ScrollView(Size viewSize, Ptr<Node> container) : viewSize_(viewSize) {
  setContentSize(viewSize);
  setContainer(container ? container : Node::create());
}

void ScrollView::setContainer(Ptr<Node> c) {
  if (container_) removeChild(container_.get());
  container_ = c;
  container_->setIgnoreAnchorPointForPosition(false);
  // With the anchor at the lower left corner, the container's position is exactly the scroll
  // offset the bounds are worked out for.
  container_->setAnchorPoint({0, 0});
  addChild(container_);
}

void ScrollView::setViewSize(Size s) {
  viewSize_ = s;
  setContentSize(s);
}

Vec2 ScrollView::getContentOffset() const {
  return container_->getPosition();
}

// The offset at which the content's top right corner meets the view's. A view 100 high over
// content 300 high gives y = -200; content 60 high gives +40.
Vec2 ScrollView::minContainerOffset() const {
  Size c = container_->getContentSize();
  return {viewSize_.width - c.width * container_->getScaleX(),
          viewSize_.height - c.height * container_->getScaleY()};
}
Vec2 ScrollView::maxContainerOffset() const {
  return {0, 0};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
  Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  // Content narrower than the view rests at its left edge, content shorter than the view hangs from
  // its top: the origin of y is at the bottom, so that is the offset of the view's height less the
  // content's, above zero.
  return {std::clamp(o.x, std::min(lo.x, hi.x), hi.x), std::clamp(o.y, lo.y, std::max(lo.y, hi.y))};
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, 0.15f);
    return;
  }
  container_->setPosition(offset);
  if (onScroll) onScroll(this);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
  // An earlier slide is stopped first, or two moves would pull the container at once. onScroll is
  // called once, at the end of the slide, not along the way.
  container_->stopAllActions();
  container_->runAction(sequence({moveTo(seconds, offset), callFunc([this] {
                                    if (onScroll) onScroll(this);
                                  })}));
}

void ScrollView::onEnter() {
  Node::onEnter();
  scheduleUpdate();
  if (listener_) return;
  auto l = std::make_shared<TouchOneByOneListener>();
  l->onTouchBegan = [this](Touch& t) {
    // One finger at a time: while finger_ holds an id, further touches are refused.
    if (!touchEnabled_ || !isVisible() || finger_ >= 0 || !hitTest(t.location)) return false;
    finger_ = t.id;
    dragging_ = true;
    moved_ = false;
    velocity_ = {};
    movedSinceStep_ = {};
    recent_ = {};
    // A touch catches the content in the middle of a spring back or an animated scroll.
    container_->stopAllActions();
    return true;
  };
  l->onTouchMoved = [this](Touch& t) {
    Vec2 d = t.location - t.previousLocation;
    // Once past the threshold the touch stays a drag, even if the finger returns to its start.
    // Travel before that is not made up: a finger seen at 5 points and then at 9 moves the content
    // by 4.
    if (!moved_ && (t.location - t.startLocation).length() < kMoveThreshold) return;
    moved_ = true;
    if (direction_ == ScrollDirection::Horizontal) d.y = 0;
    if (direction_ == ScrollDirection::Vertical) d.x = 0;
    Vec2 next = container_->getPosition() + d;
    setContentOffset(bounceable_ ? next : clampOffset(next));
    movedSinceStep_ += d;
  };
  auto end = [this](Touch&) {
    finger_ = -1;
    dragging_ = false;
  };
  l->onTouchEnded = [this, end](Touch& t) {
    // A tap handler may remove this view, so a reference is held until the handler is done.
    Ptr<Node> keep(this);
    end(t);
    if (!moved_) tapped(t.location);
  };
  // A cancelled touch neither taps nor coasts.
  l->onTouchCancelled = [this, end](Touch& t) {
    velocity_ = {};
    end(t);
  };
  listener_ = static_cast<TouchOneByOneListener*>(
      Director::instance().eventDispatcher().addWithSceneGraphPriority(l, this));
}

void ScrollView::onExit() {
  if (listener_) Director::instance().eventDispatcher().remove(listener_);
  listener_ = nullptr;
  // The listener is gone, so the end of a touch in progress will not arrive here. Left set,
  // finger_ would refuse every touch after the view enters again.
  finger_ = -1;
  dragging_ = false;
  unscheduleUpdate();
  Node::onExit();
}

void ScrollView::update(float dt) {
  if (dragging_) {
    // The finger's speed over its last 50 ms or so, however the steps fell: a flick coasts as fast as
    // the finger went, on an even clock and an uneven one alike.
    std::move_backward(recent_.begin(), recent_.end() - 1, recent_.end());
    // The newest step goes first, so the loop below reads backward in time. It stops at an entry
    // of zero seconds, which is one not filled since the touch began.
    recent_[0] = {dt, movedSinceStep_};
    movedSinceStep_ = {};
    float seconds = 0;
    Vec2 moved;
    for (const auto& s : recent_) {
      if (seconds >= kFlickWindow || s.seconds <= 0) break;
      seconds += s.seconds;
      moved += s.moved;
    }
    // Velocity is in points per 60th of a second: 30 points over 0.05 s is 30 / 3 = 10. The
    // divisor is at least 1, so a very short sample does not inflate the speed.
    velocity_ = seconds > 0 ? moved / std::max(1.f, seconds * 60) : Vec2{};
    return;
  }
  // Lets a running slide finish; otherwise the spring back would start afresh on each step.
  if (container_->getNumberOfRunningActions() > 0) return;
  Vec2 pos = container_->getPosition();
  Vec2 clamped = clampOffset(pos);
  if (velocity_.length() > kStopSpeed) {
    // Coasts after a flick, slowing by the same factor each 60th of a second: a long step goes as far
    // as the 60ths it covers would have gone one by one.
    float frames = dt * 60;
    float slowed = std::pow(kDeceleration, frames);
    // The factor is the sum 1 + 0.95 + 0.95² and so on over the frames covered. For two frames it
    // is 1.95, so a velocity of 10 moves 19.5 points and drops to 9.025.
    Vec2 next = pos + velocity_ * ((1 - slowed) / (1 - kDeceleration));
    velocity_ = velocity_ * slowed;
    Vec2 c = clampOffset(next);
    // Reaching a bound ends the coast there.
    if (!(c == next)) velocity_ = {};
    setContentOffset(c);
  } else if (!(clamped == pos)) {
    velocity_ = {};
    setContentOffsetInDuration(clamped, 0.15f);  // springs back inside its bounds
  }
}

void ScrollView::visit(RenderContext& ctx, const Affine& parentToWorld, bool parentDirty) {
  if (!visible_) return;
  if (!clipping_ || !ctx.device) {
    Node::visit(ctx, parentToWorld, parentDirty);
    return;
  }
  Affine world = parentToWorld * nodeToParentTransform();
  Affine toPixels = ctx.view * world;
  Vec2 a = toPixels.apply({0, 0}), b = toPixels.apply({viewSize_.width, viewSize_.height});
  // The smaller and larger of each coordinate are taken because the mapping to pixels may flip an
  // axis. Rounding goes outward, so a span from 10.4 to 20.2 clips to 10 through 21 and partly
  // covered edge pixels stay.
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))),
      y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
  int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x))),
      y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
  ctx.device->pushClip(x0, y0, x1 - x0, y1 - y0);
  Node::visit(ctx, parentToWorld, parentDirty);
  ctx.device->popClip();
}

TableView::TableView(Size viewSize) : ScrollView(viewSize, nullptr) {
  setDirection(ScrollDirection::Vertical);
}

Ptr<TableView> TableView::create(TableViewDataSource* source, Size viewSize) {
  auto t = make<TableView>(viewSize);
  // The source has to be set before reloadData, which leaves the table empty without one.
  t->source_ = source;
  t->reloadData();
  return t;
}

// Null when no cell is free. A cell that is returned leaves the pool and still has whatever
// content it had before.
Ptr<TableViewCell> TableView::dequeueCell() {
  if (free_.empty()) return nullptr;
  auto c = free_.back();
  free_.pop_back();
  return c;
}

void TableView::tapped(Vec2 world) {
  if (!delegate_) return;
  for (auto& c : cells_)
    if (c->hitTest(world)) {
      // The delegate may reload the table, which changes cells_ during this loop. The extra
      // reference keeps the cell alive through the call, and the return avoids going on with the
      // iteration.
      Ptr<TableViewCell> keep = c;
      delegate_->cellTouched(this, c.get());
      return;
    }
}

TableViewCell* TableView::cellAtIndex(long idx) const {
  for (auto& c : cells_)
    if (c->getIdx() == idx) return c.get();
  return nullptr;
}

void TableView::reloadData() {
  // The old cells reach the pool before the source is asked for new ones, so cellAtIndex can reuse
  // them through dequeueCell.
  for (auto& c : cells_) {
    container_->removeChild(c.get());
    free_.push_back(c);
  }
  cells_.clear();
  if (!source_) return;
  long n = source_->numberOfCells(this);
  bool vertical = direction_ != ScrollDirection::Horizontal;
  float total = 0;
  std::vector<Size> sizes;
  for (long i = 0; i < n; ++i) {
    sizes.push_back(source_->cellSizeForIndex(this, i));
    total += vertical ? sizes.back().height : sizes.back().width;
  }
  container_->setContentSize(vertical ? Size{viewSize_.width, std::max(total, viewSize_.height)}
                                      : Size{std::max(total, viewSize_.width), viewSize_.height});
  // y points up, so a vertical table starts at the top and works down. Three cells of 40 in a view
  // of 100 make content 120 high, with cells at 80, 40 and 0.
  float cursor = vertical ? container_->getContentSize().height : 0;
  for (long i = 0; i < n; ++i) {
    auto cell = source_->cellAtIndex(this, i);
    if (!cell) continue;
    cell->setIdx(i);
    if (cell->getContentSize().width <= 0 || cell->getContentSize().height <= 0)
      cell->setContentSize(sizes[i]);
    cell->setAnchorPoint({0, 0});
    if (vertical) {
      cursor -= sizes[i].height;
      cell->setPosition(0, cursor);
    } else {
      cell->setPosition(cursor, 0);
      cursor += sizes[i].width;
    }
    container_->addChild(cell);
    cells_.push_back(cell);
  }
  // The minimum offset shows the first rows: content 120 high in a view of 100 gives -20. A
  // horizontal table keeps its offset.
  if (vertical) setContentOffset(minContainerOffset());
}

}  // namespace engine
