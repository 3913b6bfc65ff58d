/*
 * Counts and times the callbacks of a step, and turns the first breach of a limit into one
 * message. Since enter() is asked before each callback, the time between two calls is charged to
 * the owner kept in running_, and end() charges the last one. After a breach over_ makes enter()
 * refuse the rest until the next begin() clears it. The clock is read only under a time limit.
 */
#include "engine/step_guard.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include <fmt/format.h>

#include "engine/node.hpp"

namespace engine {

namespace {

std::string nameOf(const std::type_info& type) {
  int status = 0;
  // The demangled name comes in a malloc'd buffer that the caller must free; on failure it is
  // null, which free() accepts, and the raw name is used.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string s = status == 0 && name ? name : type.name();
  std::free(name);
  return s;
}

bool isEngineClass(const std::string& name) {
  return name.rfind("engine::", 0) == 0;
}

std::string shortName(const std::string& name) {
  return isEngineClass(name) ? name.substr(8) : name;
}

}  // namespace

StepGuard& StepGuard::instance() {
  static StepGuard guard;
  return guard;
}

void StepGuard::setLimits(StepLimits limits, Report report) {
  // Limits belong between steps, because begin() starts the clock only if a time limit is already
  // set.
  limits_ = limits;
  report_ = std::move(report);
}

void StepGuard::begin(float dt) {
  stepping_ = true;
  over_ = false;
  dt_ = dt;
  callbacks_ = 0;
  slowestTime_ = {};
  // An empty owner has no kind, so time spent before the first callback is described as the
  // scene's own work.
  running_ = {};
  slowest_ = {};
  if (limits_.seconds > 0) start_ = last_ = Clock::now();
}

void StepGuard::end() {
  if (!stepping_) return;
  if (limits_.seconds > 0 && !over_) {
    auto now = Clock::now();
    if (now - last_ > slowestTime_) slowestTime_ = now - last_, slowest_ = running_;
    double took = std::chrono::duration<double>(now - start_).count();
    if (took > limits_.seconds) overrun(fmt::format("took {:.2f} s of wall time", took), slowest_);
  }
  stepping_ = false;
}

bool StepGuard::enter(const char* kind, const Node* owner, const std::string* key) {
  if (!stepping_) return true;
  if (over_) return false;
  // Counted before the check: with a limit of 100, the 101st call is refused and callbacks() then
  // reads 101.
  ++callbacks_;
  if (limits_.seconds > 0) {
    // The time since the last call is the last callback's.
    auto now = Clock::now();
    if (now - last_ > slowestTime_) slowestTime_ = now - last_, slowest_ = running_;
    last_ = now;
    double took = std::chrono::duration<double>(now - start_).count();
    if (took > limits_.seconds) {
      overrun(fmt::format("took more than {:.2f} s of wall time", took), slowest_);
      return false;
    }
  }
  if (limits_.callbacks > 0 && callbacks_ > limits_.callbacks) {
    Owner next;
    next.set(kind, owner, key);
    overrun(fmt::format("ran more than {} callbacks", limits_.callbacks), next);
    return false;
  }
  if (limits_.seconds > 0) running_.set(kind, owner, key);
  return true;
}

void StepGuard::overrun(const std::string& what, const Owner& owner) {
  over_ = true;
  // The address tells which limit was broken, so the time checks must pass slowest_ itself and not
  // a copy.
  bool slow = &owner == &slowest_;
  std::string message = fmt::format("a step of {:.3f} s {}; {}: {}", dt_, what,
                                    slow ? "the slowest callback" : "the last", owner.describe());
  if (slow) message += fmt::format(" ({:.2f} s)", std::chrono::duration<double>(slowestTime_).count());
  if (report_) report_(message);
}

void StepGuard::Owner::set(const char* k, const Node* node, const std::string* timerKey) {
  kind = k;
  int i = 0;
  // Type records live as long as the program, so a report can name the owner even after its node
  // is gone. The costly demangling waits for describe().
  for (const Node* n = node; n && i < kChain; n = n->getParent()) chain[i++] = &typeid(*n);
  for (; i < kChain; ++i) chain[i] = nullptr;
  if (timerKey)
    key = *timerKey;
  else
    key.clear();
}

std::string StepGuard::Owner::describe() const {
  if (!kind) return "the scene's own work";
  std::string out = kind;
  if (!key.empty()) out += " '" + key + "'";
  if (!chain[0]) return out;
  // The owner's class, and where it is an engine node, the first class of the app's own above it.
  std::string own = nameOf(*chain[0]);
  out += " of " + shortName(own);
  // A timer with key 'tick' on an engine::Sprite below a GameScene reads "timer 'tick' of Sprite
  // in GameScene".
  if (isEngineClass(own))
    for (int i = 1; i < kChain && chain[i]; ++i)
      if (std::string up = nameOf(*chain[i]); !isEngineClass(up)) {
        out += " in " + up;
        break;
      }
  return out;
}

}  // namespace engine
