#include "engine/scheduler.hpp"

#include <algorithm>

#include "engine/step_guard.hpp"

namespace engine {

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key, const Node* owner) {
  for (auto& t : timers_) {
    if (!t.dead && t.target == target && t.key == key) {
      t.interval = interval;  // rescheduling an existing timer only changes its interval
      return;
    }
  }
  if (paused) paused_.insert(target);
  timers_.push_back(
      {std::move(fn), target, key, interval, delay, 0, repeat, 0, delay > 0, false, nextOrder_++, owner});
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  for (auto& t : timers_)
    if (t.target == target && t.key == key) t.dead = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

void Scheduler::scheduleUpdate(Callback fn, const void* target, int priority, bool paused,
                               const Node* owner) {
  for (auto& u : updates_)
    if (!u.dead && u.target == target) return;
  if (paused) paused_.insert(target);
  updates_.push_back({std::move(fn), target, priority, false, nextOrder_++, owner});
}

void Scheduler::unscheduleUpdate(const void* target) {
  for (auto& u : updates_)
    if (u.target == target) u.dead = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& t : timers_)
    if (t.target == target) t.dead = true;
  unscheduleUpdate(target);
  paused_.erase(target);
}

void Scheduler::unscheduleAll() {
  for (auto& t : timers_) t.dead = true;
  for (auto& u : updates_) u.dead = true;
  paused_.clear();
}

void Scheduler::pauseTarget(const void* target) {
  paused_.insert(target);
}
void Scheduler::resumeTarget(const void* target) {
  paused_.erase(target);
}
bool Scheduler::isTargetPaused(const void* target) const {
  return paused_.count(target) != 0;
}

bool Scheduler::advance(std::size_t i, float dt) {
  // Index access throughout: a callback may append timers and move the vector.
  auto& guard = StepGuard::instance();
  auto fire = [&](float step) {
    auto fn = timers_[i].fn;  // copy: the callback may unschedule or replace itself
    guard.enter("timer", timers_[i].owner, &timers_[i].key);
    ++timers_[i].timesRun;
    fn(step);
    const Timer& t = timers_[i];
    return t.dead || (t.repeat != kRepeatForever && t.timesRun > t.repeat);
  };
  timers_[i].elapsed += dt;
  if (timers_[i].useDelay) {
    if (timers_[i].elapsed < timers_[i].delay) return false;
    timers_[i].useDelay = false;
    timers_[i].elapsed -= timers_[i].delay;
    if (fire(timers_[i].delay)) return true;
    if (timers_[i].interval <= 0) {
      timers_[i].elapsed = 0;
      return false;
    }
  }
  if (timers_[i].interval <= 0) {
    float step = timers_[i].elapsed;
    timers_[i].elapsed = 0;
    return fire(step);
  }
  // A long step fires an interval timer once per interval it covered, so timing stays exact.
  while (timers_[i].elapsed >= timers_[i].interval && !guard.over()) {
    float before = timers_[i].elapsed;
    timers_[i].elapsed -= timers_[i].interval;
    // An interval below the clock's precision takes nothing off: what is left counts as one interval.
    if (timers_[i].elapsed == before) timers_[i].elapsed = 0;
    if (fire(timers_[i].interval)) return true;
  }
  return false;
}

void Scheduler::update(float dt) {
  dt *= timeScale_;
  updating_ = true;
  auto& guard = StepGuard::instance();
  std::stable_sort(updates_.begin(), updates_.end(),
                   [](const Update& a, const Update& b) { return a.priority < b.priority; });
  // Callbacks may schedule more work; indices stay valid because we only append while iterating.
  for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
    if (updates_[i].dead || paused_.count(updates_[i].target)) continue;
    if (!guard.enter("update", updates_[i].owner)) break;
    auto fn = updates_[i].fn;  // copy: the callback may unschedule itself
    fn(dt);
  }
  for (std::size_t i = 0, n = timers_.size(); i < n && !guard.over(); ++i) {
    if (timers_[i].dead || paused_.count(timers_[i].target)) continue;
    if (advance(i, dt)) timers_[i].dead = true;
  }
  updating_ = false;
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
  std::erase_if(updates_, [](const Update& u) { return u.dead; });
}

}  // namespace engine
