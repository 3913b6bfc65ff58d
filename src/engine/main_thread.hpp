// Work handed to the main thread from anywhere. The director drains the queue once per step, so results
// of background work arrive at a known point of the game's clock.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Queues `task` to run on the main thread at the next drain. Safe from any thread.
void runOnMainThread(std::function<void()> task);

// Runs every task queued before the call, in order. Tasks queued while draining wait for the next drain,
// so a task that queues itself cannot stall a step. A task that throws is logged and skipped.
// Returns the number of tasks run.
std::size_t drainMainThreadQueue();

bool mainThreadWorkPending();

// Work in flight off the main thread that will report through the queue (a transfer, say). A stepped
// clock waits for it before each step, so that a headless run replays the same way whatever the network.
void beginBackgroundWork();
void endBackgroundWork();
bool backgroundWorkInFlight();

}  // namespace engine
