// Timed callbacks on the app's clock: per-frame updates ordered by priority and interval timers, each
// owned by a target that can be paused and resumed as a whole.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

  // Calls `fn` every `interval` seconds (0: every step), `repeat` more times after the first call, the
  // first call `delay` seconds after now. A timer still scheduled under the same target and key is not
  // replaced: it keeps its callback, repeat count, delay, progress and pause and takes only the new
  // interval. To start one afresh, unschedule it first; timers that must all run need keys of their own.
  // `owner`, where the target is a node, names it when a step runs away.
  void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay, bool paused,
                const std::string& key, const Node* owner = nullptr);
  void schedule(Callback fn, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(fn), target, interval, kRepeatForever, 0, paused, key);
  }
  void scheduleOnce(Callback fn, const void* target, float delay, const std::string& key) {
    schedule(std::move(fn), target, 0, 0, delay, false, key);
  }
  void unschedule(const std::string& key, const void* target);
  bool isScheduled(const std::string& key, const void* target) const;

  // A per-step update; lower priority runs first.
  void scheduleUpdate(Callback fn, const void* target, int priority, bool paused,
                      const Node* owner = nullptr);
  void unscheduleUpdate(const void* target);

  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s; }

  void update(float dt);

 private:
  struct Timer {
    Callback fn;
    const void* target;
    std::string key;
    float interval, delay, elapsed = 0;
    unsigned repeat, timesRun = 0;
    bool useDelay;
    bool dead = false;
    std::uint64_t order;
    const Node* owner = nullptr;
  };
  struct Update {
    Callback fn;
    const void* target;
    int priority;
    bool dead = false;
    std::uint64_t order;
    const Node* owner = nullptr;
  };
  // Returns true when the timer at `i` has finished.
  bool advance(std::size_t i, float dt);

  std::vector<Timer> timers_;
  std::vector<Update> updates_;
  std::unordered_set<const void*> paused_;
  std::uint64_t nextOrder_ = 0;
  float timeScale_ = 1;
  bool updating_ = false;
};

}  // namespace engine
