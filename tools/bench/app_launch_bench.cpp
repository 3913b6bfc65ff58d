// The app as a child meets it: from launch to the first drawn frame, each shell screen built and drawn,
// and the memory the process holds after a walk through them. Release build, headless.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>

#include "app/scene_switch.hpp"
#include "app/screens.hpp"
#include "desktop/harness.hpp"
#include "engine/director.hpp"

namespace {

namespace fs = std::filesystem;

desktop::Options options(const std::string& name) {
  desktop::Options o;
  o.dataDir =
      (fs::temp_directory_path() / ("lumeko-bench-" + std::to_string(::getpid()) + "-" + name)).string();
  fs::remove_all(o.dataDir);
  return o;
}

// Start-up until the splash has been drawn once.
void LaunchToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    auto o = options("launch");
    auto begin = std::chrono::steady_clock::now();
    {
      desktop::Harness h(o);
      std::string error;
      if (!h.start(error)) state.SkipWithError(error.c_str());
      h.draw();
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    fs::remove_all(o.dataDir);
  }
}
BENCHMARK(LaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One shell screen, from its scene code until it has entered the running scene (built, not drawn: a
// device draws with its own graphics hardware).
void ScreenBuilt(benchmark::State& state) {
  auto o = options("screen");
  desktop::Harness h(o);
  std::string error;
  if (!h.start(error)) state.SkipWithError(error.c_str());
  h.advance(3);
  int code = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto scene = app::makeScreen(code);
    engine::Director::instance().replaceScene(scene);
    h.stepOnce(0);
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_resident_MB"] = double(usage.ru_maxrss) / 1024;
  fs::remove_all(o.dataDir);
}
BENCHMARK(ScreenBuilt)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
