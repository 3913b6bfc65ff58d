/*
 * Passes tasks from any thread to the main thread through one locked queue, and counts background
 * work that has not ended. Draining swaps the queue out under the lock and runs the tasks without
 * it, so a task may queue more work.
 */
#include "engine/main_thread.hpp"

#include <atomic>

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log.hpp"
#include "engine/step_guard.hpp"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

// Never destroyed: workers may still post while the program exits.
Queue& queue() {
  static auto* q = new Queue;
  return *q;
}

}  // namespace

void runOnMainThread(std::function<void()> task) {
  if (!task) return;
  auto& q = queue();
  std::lock_guard lock(q.mutex);
  q.tasks.push_back(std::move(task));
}

std::size_t drainMainThreadQueue() {
  std::vector<std::function<void()>> batch;
  {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    batch.swap(q.tasks);
  }
  auto& guard = StepGuard::instance();
  std::size_t ran = 0;
  for (; ran < batch.size(); ++ran) {
    // `ran` is the index of the first task not yet run: with five tasks and a refusal at index 2,
    // tasks 2 to 4 go back to the front and the result is 2.
    if (!guard.enter("main-thread task")) {
      // A step gone beyond its limits leaves the rest, in order, ahead of what was queued since.
      auto& q = queue();
      std::lock_guard lock(q.mutex);
      q.tasks.insert(q.tasks.begin(), std::make_move_iterator(batch.begin() + std::ptrdiff_t(ran)),
                     std::make_move_iterator(batch.end()));
      break;
    }
    auto& task = batch[ran];
    try {
      task();
    } catch (const std::exception& e) {
      log("main-thread task failed: {}", e.what());
    } catch (...) {
      log("main-thread task failed with an unknown exception");
    }
  }
  return ran;
}

bool mainThreadWorkPending() {
  auto& q = queue();
  std::lock_guard lock(q.mutex);
  return !q.tasks.empty();
}

namespace {
std::atomic<int> inFlight{0};
}

void beginBackgroundWork() {
  ++inFlight;
}
// Queue the result before calling this: in the other order, a check between the two would find
// neither work in flight nor a task pending.
void endBackgroundWork() {
  --inFlight;
}
bool backgroundWorkInFlight() {
  return inFlight.load() > 0;
}

}  // namespace engine
