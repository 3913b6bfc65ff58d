// Watches the work of each step: how many callbacks it runs and how long it takes. With limits set, a
// step that goes beyond them is reported once, naming the owner of the callback that ran last or ran
// longest, and the loops of the step stop there and leave the rest for the next one. Tests set limits
// so that a step which would never end fails and says where; without limits it only counts.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>

namespace engine {

class Node;

struct StepLimits {
  std::size_t callbacks = 0;  // 0: no limit
  double seconds = 0;         // of wall time; 0: no limit
};

class StepGuard {
 public:
  using Report = std::function<void(const std::string& message)>;
  static StepGuard& instance();

  void setLimits(StepLimits limits, Report report);
  StepLimits limits() const { return limits_; }

  // The director brackets each step with these; outside a step the guard lets everything run.
  void begin(float dt);
  void end();

  // Before each callback of a step: what runs (an action, a timer, a task…), the node it belongs to if
  // any, and the timer's key if any. False once the step has gone beyond its limits.
  bool enter(const char* kind, const Node* owner = nullptr, const std::string* key = nullptr);
  // True once the running step has gone beyond its limits.
  bool over() const { return over_; }
  // Callbacks run in the running (or the last) step.
  std::size_t callbacks() const { return callbacks_; }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr int kChain = 4;  // the owner and the parents that name where it stands
  struct Owner {
    const char* kind = nullptr;
    const std::type_info* chain[kChain] = {};
    std::string key;
    void set(const char* kind, const Node* node, const std::string* key);
    std::string describe() const;
  };
  void overrun(const std::string& what, const Owner& owner);

  StepLimits limits_;
  Report report_;
  bool stepping_ = false;
  bool over_ = false;
  float dt_ = 0;
  std::size_t callbacks_ = 0;
  Clock::time_point start_, last_;
  Owner running_, slowest_;
  Clock::duration slowestTime_{};
};

}  // namespace engine
