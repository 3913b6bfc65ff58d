/*
 * Runs named queues side by side, each on one worker thread started by its first task. enqueue()
 * wraps the work, the catching of its exceptions and the posting of its completion in one closure,
 * which run() takes off the queue and calls. A single mutex guards the queues and both counters,
 * and busy() is true while either counter is above zero.
 */
#include "engine/tasks.hpp"

#include <exception>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"

namespace engine {

TaskPool& TaskPool::instance() {
  static TaskPool pool;
  return pool;
}

TaskPool::~TaskPool() {
  shutdown();
}

void TaskPool::enqueue(std::string_view name, std::function<void()> work, std::function<void()> doneOnMain) {
  std::lock_guard lock(mutex_);
  auto it = queues_.find(name);
  if (it == queues_.end()) it = queues_.emplace(std::string(name), std::make_unique<Queue>()).first;
  Queue& queue = *it->second;
  // Counted at queueing rather than at the start of the work, so waitWorkers() also waits for
  // tasks no thread has picked up yet.
  ++working_;
  queue.tasks.push_back([this, work = std::move(work), done = std::move(doneOnMain)]() mutable {
    try {
      if (work) work();
    } catch (const std::exception& e) {
      log("background task failed: {}", e.what());
    } catch (...) {
      log("background task failed with an unknown exception");
    }
    if (done) {
      {
        std::lock_guard lock(mutex_);
        // Raised before the closure returns and finishedOne() lowers working_, so busy() never
        // reads false between the work and its completion.
        ++completions_;
      }
      runOnMainThread([this, done = std::move(done)] {
        // The destructor lowers the count even if done() throws; otherwise waitIdle() would loop
        // for good.
        struct Count {
          TaskPool* pool;
          ~Count() {
            std::lock_guard lock(pool->mutex_);
            --pool->completions_;
          }
        } count{this};
        done();
      });
    }
  });
  if (!queue.thread.joinable()) queue.thread = std::thread([this, &queue] { run(queue); });
  // Workers of all queues share wake_, so waking just one could rouse a thread whose own queue is
  // empty.
  wake_.notify_all();
}

void TaskPool::run(Queue& queue) {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue.tasks.empty(); });
      if (queue.tasks.empty()) return;  // stopping, and nothing left to finish
      task = std::move(queue.tasks.front());
      queue.tasks.pop_front();
    }
    // Called without the lock, so a task may itself call enqueue().
    task();
    finishedOne();
  }
}

void TaskPool::finishedOne() {
  std::lock_guard lock(mutex_);
  --working_;
  idle_.notify_all();
}

bool TaskPool::busy() const {
  std::lock_guard lock(mutex_);
  return working_ > 0 || completions_ > 0;
}

void TaskPool::waitWorkers() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return working_ == 0; });
}

void TaskPool::waitIdle() {
  // A completion may queue new work, hence the loop until both counters are zero.
  while (busy()) {
    waitWorkers();
    drainMainThreadQueue();
  }
}

void TaskPool::shutdown() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  // Tasks may queue more tasks while the pool winds down (an unpacking task queues its writes), so the
  // threads are joined until none is left, and a queue that still holds work gets its thread back.
  for (;;) {
    Queue* queue = nullptr;
    for (auto& [name, q] : queues_)
      if (q->thread.joinable()) {
        queue = q.get();
        break;
      }
    if (!queue) break;
    std::thread thread = std::move(queue->thread);
    // The worker needs the mutex to finish its tasks and leave run(), so joining with it held
    // would deadlock.
    lock.unlock();
    thread.join();
    lock.lock();
    if (!queue->tasks.empty()) queue->thread = std::thread([this, queue] { run(*queue); });
  }
  queues_.clear();
  stopping_ = false;
}

}  // namespace engine
