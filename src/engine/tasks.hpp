// Background work on named serial queues ("IO", "network", "other", or any name). Each queue runs its tasks
// one after the other on a thread of its own; a task's completion runs on the main thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class TaskPool {
 public:
  static TaskPool& instance();
  ~TaskPool();

  // Runs `work` on the queue's thread after the tasks queued before it; then `doneOnMain` is queued to
  // the main thread. A task that throws is logged; its completion still runs, so nobody waits forever.
  void enqueue(std::string_view queue, std::function<void()> work, std::function<void()> doneOnMain = {});

  // True while any task is queued or running, or a completion has not yet run on the main thread.
  bool busy() const;
  // Blocks until no task is queued or running; completions may still be waiting for the main thread.
  void waitWorkers();
  // On the main thread: runs the main-thread queue until nothing is busy any more, completions included.
  void waitIdle();
  // Finishes every queued task and joins the threads. Later enqueues start the threads again.
  void shutdown();

 private:
  TaskPool() = default;
  struct Queue {
    std::deque<std::function<void()>> tasks;
    std::thread thread;
  };
  void run(Queue& queue);
  void finishedOne();

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a worker waits for work
  std::condition_variable idle_;  // waitWorkers waits for the workers
  std::map<std::string, std::unique_ptr<Queue>, std::less<>> queues_;
  int working_ = 0;      // tasks queued or running
  int completions_ = 0;  // completions posted to the main thread, not yet run
  bool stopping_ = false;
};

}  // namespace engine
