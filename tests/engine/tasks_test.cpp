/*
 * Checks the main-thread queue and the worker pool that hands its completions to it. A pool task
 * runs on a worker, and its completion then waits until the main thread drains the queue.
 * waitWorkers returns with completions still pending, while waitIdle runs them as well. The pool,
 * the queue and the log sink outlive a single test, so a sink that captures locals is removed
 * before they go out of scope.
 */
#include "engine/tasks.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "test_support.hpp"

using engine::TaskPool;

TEST(MainThread, DrainRunsWhatWasQueuedAndSkipsThrowingTasks) {
  // Empties whatever is already queued, so the counts below cover this test's tasks alone.
  engine::drainMainThreadQueue();
  std::vector<int> ran;
  engine::runOnMainThread([&] {
    ran.push_back(1);
    engine::runOnMainThread([&] { ran.push_back(3); });  // waits for the next drain
  });
  engine::runOnMainThread([] { throw std::runtime_error("broken"); });
  engine::runOnMainThread([&] { ran.push_back(2); });
  int logged = 0;
  engine::setLogSink([&](std::string_view) { ++logged; });
  // The throwing task counts as run, but the one posted during the drain does not: 3 here, then 1
  // from the second drain.
  EXPECT_EQ(engine::drainMainThreadQueue(), 3u);
  engine::setLogSink({});
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(logged, 1);
  EXPECT_TRUE(engine::mainThreadWorkPending());
  EXPECT_EQ(engine::drainMainThreadQueue(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(engine::mainThreadWorkPending());

  // Posting from many threads loses nothing.
  std::atomic<int> count{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) engine::runOnMainThread([&] { ++count; });
    });
  // Joining before the drain guarantees that all 8 * 500 = 4000 posts are in the queue.
  for (auto& t : threads) t.join();
  engine::drainMainThreadQueue();
  EXPECT_EQ(count, 4000);
}

TEST(TaskPool, EachQueueKeepsItsOrderAndCompletionsWaitForTheMainThread) {
  auto& pool = TaskPool::instance();
  // Guards io and other, which workers fill. done needs no lock because completions belong on the
  // main thread, which doneOffMain verifies.
  std::mutex m;
  std::vector<int> io, other, done;
  const auto mainThread = std::this_thread::get_id();
  std::atomic<bool> workOnMain{false}, doneOffMain{false};
  for (int i = 0; i < 50; ++i) {
    pool.enqueue(
        "IO",
        [&, i] {
          if (std::this_thread::get_id() == mainThread) workOnMain = true;
          std::lock_guard lock(m);
          io.push_back(i);
        },
        [&, i] {
          if (std::this_thread::get_id() != mainThread) doneOffMain = true;
          done.push_back(i);
        });
    pool.enqueue("other", [&, i] {
      std::lock_guard lock(m);
      other.push_back(i);
    });
  }
  pool.waitWorkers();
  // The work is done, but no completion ran before the main thread drained its queue.
  EXPECT_TRUE(done.empty());
  // Completions that have not run yet keep the pool busy even though its workers have finished.
  EXPECT_TRUE(pool.busy());
  pool.waitIdle();
  EXPECT_FALSE(pool.busy());
  std::vector<int> expected(50);
  for (int i = 0; i < 50; ++i) expected[i] = i;
  EXPECT_EQ(io, expected);
  EXPECT_EQ(other, expected);
  EXPECT_EQ(done, expected);
  EXPECT_FALSE(workOnMain);
  EXPECT_FALSE(doneOffMain);
}

TEST(TaskPool, AThrowingTaskStillCompletesAndWorkQueuedFromCompletionsIsWaitedFor) {
  auto& pool = TaskPool::instance();
  engine::setLogSink([](std::string_view) {});
  bool firstDone = false, secondDone = false;
  pool.enqueue(
      "network", [] { throw std::runtime_error("no network"); },
      [&] {
        firstDone = true;
        pool.enqueue(
            "IO", [] {}, [&] { secondDone = true; });
      });
  // The second task is enqueued only while this call runs the first completion, so the wait has to
  // look for new work after each completion.
  pool.waitIdle();
  engine::setLogSink({});
  EXPECT_TRUE(firstDone);
  EXPECT_TRUE(secondDone);
  EXPECT_FALSE(pool.busy());

  // After a shutdown the pool starts again on demand.
  pool.shutdown();
  bool again = false;
  pool.enqueue("IO", [&] { again = true; });
  pool.waitIdle();
  EXPECT_TRUE(again);
}
