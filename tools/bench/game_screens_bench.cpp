// Every screen of the eight games that a child reaches, built as the shell's screens are: from the
// screen's factory until it has entered the running scene (built, not drawn). Release build, headless.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "game_screens.hpp"

namespace {

using namespace game_screens;

// One screen of a game, from its factory until it has entered the running scene; a dialog from its
// factory until it has entered the screen that opens it, taken away again outside the measured time.
void GameScreenBuilt(benchmark::State& state, const Case& c) {
  desktop::Options o;
  o.dataDir = dataFolder().string();
  desktop::Harness h(o);
  if (std::string error = openGame(h, c); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::clearMissingAssets();
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    Ptr<Node> layer;
    bool built = build(h, c, layer);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    if (!built) {
      state.SkipWithError("the screen was not built");
      break;
    }
    if (layer) {
      layer->removeFromParent();
      h.stepOnce(0);
    }
  }
  if (auto missing = engine::missingAssets(); !missing.empty())
    state.SkipWithError(("missing " + missing.front()).c_str());
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_resident_MB"] = double(usage.ru_maxrss) / 1024;
}

const bool kRegistered = [] {
  for (const auto& c : kCases)
    if (!c.reach)  // a screen that a round ends in is played to, not built
      benchmark::RegisterBenchmark((std::string("GameScreenBuilt/") + c.game.name + "/" + c.screen).c_str(),
                                   [&c](benchmark::State& state) { GameScreenBuilt(state, c); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(10);
  return true;
}();

}  // namespace
