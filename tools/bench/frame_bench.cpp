// The busiest frame of every game screen, drawn as a window draws it on one core with the software
// renderer: at 720x1280, and in a window scaled down to fit a 1920x1080 screen (546x972, or turned).
// Each screen plays its first seconds frame by frame (their slowest and mean draw are counted); the
// frame that took longest is set up again from the same start and drawn over and over: the time.
// Release build, headless; run it on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/random.hpp"
#include "engine/sdl/device.hpp"
#include "game_screens.hpp"

namespace {

using namespace game_screens;
using Clock = std::chrono::steady_clock;

constexpr double kStep = 1.0 / 60;
constexpr int kLookedAt = 180;      // frames: the screen's first three seconds
constexpr std::uint32_t kSeed = 7;  // the same deal for the look and for the measured frame
constexpr int kScaledLong = 972;    // a 720x1280 frame in a window that fits a 1920x1080 screen
constexpr int kScaledShort = 546;

// The output a window of the frame's shape shows: the frame's own size, or scaled down.
std::unique_ptr<engine::sdl::Device> windowLike(int frameW, int frameH, bool scaled) {
  if (!scaled) return engine::sdl::Device::offscreen(frameW, frameH);
  bool landscape = frameW > frameH;
  auto d = engine::sdl::Device::offscreen(landscape ? kScaledLong : kScaledShort,
                                          landscape ? kScaledShort : kScaledLong);
  if (d) d->setFrameSize(frameW, frameH);
  return d;
}

double drawFrame(engine::sdl::Device& device) {
  auto begin = Clock::now();
  engine::Director::instance().drawScene();
  device.present();
  return std::chrono::duration<double>(Clock::now() - begin).count();
}

// The screen built afresh from the same deal, with the frames before `frame` stepped and not drawn.
bool replay(desktop::Harness& h, const Case& c, Ptr<Node>& layer, int frame) {
  if (layer) {
    layer->removeFromParent();
    layer = nullptr;
    h.stepOnce(0);
  }
  engine::seedRandom(kSeed);
  if (!build(h, c, layer)) return false;
  for (int i = 0; i < frame; ++i) h.stepOnce(kStep);
  return true;
}

void GameScreenFrame(benchmark::State& state, const Case& c, bool scaled) {
  std::unique_ptr<engine::sdl::Device> device;  // outlives the harness, whose end lets its pictures go
  desktop::Options o;
  o.dataDir = dataFolder().string();
  desktop::Harness h(o);
  if (std::string error = openGame(h, c); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& director = engine::Director::instance();
  engine::Size frame = director.getFrameSize();
  device = windowLike(int(frame.width), int(frame.height), scaled);
  if (!device) {
    state.SkipWithError("no drawing surface could be made");
    return;
  }
  director.setGraphicsDevice(device.get());
  engine::clearMissingAssets();

  // The screen's first seconds, frame by frame as a window draws them; its first frame, which also
  // takes its pictures to the device, is load time and not counted.
  Ptr<Node> layer;
  if (!replay(h, c, layer, 0)) {
    state.SkipWithError("the screen was not built");
    return;
  }
  int at = 0;
  double longest = 0, total = 0;
  for (int i = 0; i < kLookedAt; ++i) {
    double t = drawFrame(*device);
    if (i > 0) {
      total += t;
      if (t > longest) at = i, longest = t;
    }
    h.stepOnce(kStep);
  }
  if (!replay(h, c, layer, at)) {
    state.SkipWithError("the screen was not built");
    return;
  }
  drawFrame(*device);  // pictures reach the device on their first draw, as on the screen's first frame
  for (auto _ : state) state.SetIterationTime(drawFrame(*device));
  if (auto missing = engine::missingAssets(); !missing.empty())
    state.SkipWithError(("missing " + missing.front()).c_str());
  state.counters["frame"] = at;
  state.counters["slowest_in_play_ms"] = longest * 1000;
  state.counters["mean_in_play_ms"] = total / (kLookedAt - 1) * 1000;
  director.setGraphicsDevice(nullptr);
  if (layer) layer->removeFromParent();
}

const bool kRegistered = [] {
  for (const auto& c : kCases)
    for (bool scaled : {false, true})
      benchmark::RegisterBenchmark(
          (std::string("GameScreenFrame/") + c.game.name + "/" + c.screen +
           (scaled ? "/scaled" : "/720x1280"))
              .c_str(),
          [&c, scaled](benchmark::State& state) { GameScreenFrame(state, c, scaled); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.3);
  return true;
}();

}  // namespace
