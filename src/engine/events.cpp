/*
 * Delivers touches, key presses and named events to the listeners kept in listeners_. Adding
 * appends to that list, while removing only sets a flag and leaves the erasing to collect, which
 * waits until no dispatch is running. Each dispatch walks a copy of the list, so a callback may
 * add or remove listeners, or start another dispatch, without disturbing the walk. Touches are
 * ordered and can be swallowed; keys and named events go to their listeners in the order of
 * registration.
 */
#include "engine/events.hpp"

#include <algorithm>

#include "engine/director.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace engine {

EventListener* EventDispatcher::addWithSceneGraphPriority(std::shared_ptr<EventListener> l, Node* node) {
  l->node = node;
  l->fixedPriority = 0;
  // A listener bound to a node that is not running starts paused and gets nothing until
  // resumeForTarget clears the flag. Without a node it starts unpaused.
  l->paused = node && !node->isRunning();
  listeners_.push_back(l);
  return l.get();
}

EventListener* EventDispatcher::addWithFixedPriority(std::shared_ptr<EventListener> l, int priority) {
  l->node = nullptr;
  l->fixedPriority = priority;
  listeners_.push_back(l);
  return l.get();
}

CustomListener* EventDispatcher::addCustomListener(const std::string& name,
                                                   std::function<void(CustomEvent&)> fn) {
  auto l = std::make_shared<CustomListener>();
  l->eventName = name;
  l->onEvent = std::move(fn);
  l->fixedPriority = 1;
  listeners_.push_back(l);
  return l.get();
}

void EventDispatcher::remove(EventListener* listener) {
  for (auto& l : listeners_)
    if (l.get() == listener) l->removed = true;
  collect();
}

void EventDispatcher::removeForTarget(Node* node) {
  for (auto& l : listeners_)
    if (l->node == node) {
      l->removed = true;
      // The flagged listener can outlive its node while it waits for collect, so the raw pointer
      // is dropped here and later code cannot follow it.
      l->node = nullptr;
    }
  collect();
}

void EventDispatcher::removeCustomListeners(const std::string& name) {
  for (auto& l : listeners_)
    if (auto* c = dynamic_cast<CustomListener*>(l.get()); c && c->eventName == name) c->removed = true;
  collect();
}

void EventDispatcher::removeAll() {
  for (auto& l : listeners_) l->removed = true;
  collect();
}

// Erases flagged listeners only at depth zero. During a dispatch, nested ones included, this does
// nothing, and the outermost dispatch calls it again when it finishes.
void EventDispatcher::collect() {
  if (dispatching_ == 0) std::erase_if(listeners_, [](const auto& l) { return l->removed; });
}

namespace {
// Climbs the parent chain from node. A node counts as under itself, and a null node is under
// nothing.
bool isUnder(Node* node, Node* root) {
  for (Node* n = node; n; n = n->getParent())
    if (n == root) return true;
  return false;
}
}  // namespace

void EventDispatcher::pauseForTarget(Node* node, bool recursive) {
  for (auto& l : listeners_)
    if (l->node == node || (recursive && l->node && isUnder(l->node, node))) l->paused = true;
}

void EventDispatcher::resumeForTarget(Node* node, bool recursive) {
  for (auto& l : listeners_)
    if (l->node == node || (recursive && l->node && isUnder(l->node, node))) l->paused = false;
}

std::vector<EventListener*> EventDispatcher::orderedTouchListeners() {
  // Fixed priorities below zero first, then nodes front-most first, then fixed priorities above zero.
  std::vector<EventListener*> negative, graph, positive;
  std::vector<Node*> order;
  // With no running scene the order stays empty, so listeners bound to a node are left out and
  // only fixed priorities remain.
  if (Scene* scene = Director::instance().getRunningScene())
    forEachInDrawOrder(scene, [&](Node* n) { order.push_back(n); });
  std::vector<std::pair<std::size_t, EventListener*>> ranked;
  for (auto& l : listeners_) {
    if (l->removed || !l->enabled || l->paused) continue;
    bool touch =
        dynamic_cast<TouchOneByOneListener*>(l.get()) || dynamic_cast<TouchAllAtOnceListener*>(l.get());
    if (!touch) continue;
    if (l->node) {
      auto it = std::find(order.begin(), order.end(), l->node);
      if (it == order.end()) continue;  // not in the running scene
      // The rank is the distance from the end of the draw order, so what is drawn last is asked
      // first. With five nodes, the one at index 4 gets rank 1 and the one at index 0 gets rank 5.
      ranked.emplace_back(order.end() - it, l.get());
    } else if (l->fixedPriority < 0) {
      negative.push_back(l.get());
    } else {
      positive.push_back(l.get());
    }
  }
  // The sort is stable, so listeners on the same node share a rank and keep the order in which
  // they were added.
  std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
  auto byPriority = [](EventListener* a, EventListener* b) { return a->fixedPriority < b->fixedPriority; };
  std::stable_sort(negative.begin(), negative.end(), byPriority);
  std::stable_sort(positive.begin(), positive.end(), byPriority);
  std::vector<EventListener*> out = negative;
  for (auto& [rank, l] : ranked) out.push_back(l);
  out.insert(out.end(), positive.begin(), positive.end());
  return out;
}

// Updates the record of the finger, then offers the touch to the one-by-one listeners and, if none
// swallowed it, to the all-at-once ones. A Moved, Ended or Cancelled for an id that never began is
// dropped.
void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location) {
  if (!enabled_) return;
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (phase == TouchPhase::Began) {
    if (it != touches_.end()) return;  // the same finger cannot land twice
    touches_.push_back({id, location, location, location});
    it = touches_.end() - 1;
  } else {
    if (it == touches_.end()) return;
    it->previousLocation = it->location;
    it->location = location;
  }
  // Callbacks get this local copy, because a nested dispatch may grow or shrink touches_ and
  // invalidate the iterator.
  Touch touch = *it;
  // The finger is forgotten before any callback runs, so activeTouchCount no longer includes it
  // there.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) touches_.erase(it);

  ++dispatching_;
  // Listeners are held while they run: a callback may remove its node or replace the scene.
  std::vector<std::shared_ptr<EventListener>> alive = listeners_;
  auto ordered = orderedTouchListeners();
  std::vector<Ptr<Node>> keep;
  for (auto* l : ordered)
    if (l->node) keep.emplace_back(l->node);

  bool swallowed = false;
  for (auto* l : ordered) {
    if (l->removed || swallowed) continue;
    if (auto* one = dynamic_cast<TouchOneByOneListener*>(l)) {
      auto claim = std::find(one->claimed.begin(), one->claimed.end(), id);
      if (phase == TouchPhase::Began) {
        // An earlier callback in this same pass may have paused or disabled the listener after the
        // order was built, so both are checked again.
        if (one->paused || !one->enabled || !one->onTouchBegan) continue;
        if (one->onTouchBegan(touch)) {
          if (!one->removed) one->claimed.push_back(id);
          if (one->swallowTouches) swallowed = true;
        }
      } else if (claim != one->claimed.end()) {
        // The claim is released before the callback for Ended or Cancelled runs; the iterator
        // would not survive a change to claimed made in that callback.
        if (phase != TouchPhase::Moved) one->claimed.erase(claim);
        auto& fn = phase == TouchPhase::Moved   ? one->onTouchMoved
                   : phase == TouchPhase::Ended ? one->onTouchEnded
                                                : one->onTouchCancelled;
        if (fn) fn(touch);
        if (one->swallowTouches) swallowed = true;
      }
    }
  }
  // All-at-once listeners hear what the one-by-one listeners did not swallow.
  if (!swallowed) {
    for (auto* l : ordered) {
      auto* all = dynamic_cast<TouchAllAtOnceListener*>(l);
      if (!all || all->removed) continue;
      std::vector<Touch*> list{&touch};
      auto& fn = phase == TouchPhase::Began   ? all->onTouchesBegan
                 : phase == TouchPhase::Moved ? all->onTouchesMoved
                 : phase == TouchPhase::Ended ? all->onTouchesEnded
                                              : all->onTouchesCancelled;
      if (fn) fn(list);
    }
  }
  --dispatching_;
  collect();
}

void EventDispatcher::cancelAllTouches() {
  // Each dispatch erases its entry from touches_, so the loop needs a copy to walk.
  auto ids = touches_;
  for (auto& t : ids) dispatchTouch(TouchPhase::Cancelled, t.id, t.location);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  ++dispatching_;
  auto alive = listeners_;
  for (auto& l : alive) {
    auto* k = dynamic_cast<KeyboardListener*>(l.get());
    if (!k || k->removed || k->paused || !k->enabled) continue;
    Ptr<Node> keep(k->node);
    auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
    if (fn) fn(key);
  }
  --dispatching_;
  collect();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
  ++dispatching_;
  auto alive = listeners_;
  // One event object is passed to each matching listener in turn, so what one callback changes in
  // it is seen by the next.
  CustomEvent event{name, userData};
  for (auto& l : alive) {
    auto* c = dynamic_cast<CustomListener*>(l.get());
    if (!c || c->removed || c->paused || !c->enabled || c->eventName != name) continue;
    Ptr<Node> keep(c->node);
    if (c->onEvent) c->onEvent(event);
  }
  --dispatching_;
  collect();
}

}  // namespace engine
