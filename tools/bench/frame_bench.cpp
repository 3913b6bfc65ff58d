// The busiest frame of every game screen, drawn as a window draws it on one core with the software
// renderer: at 720x1280, and in a window scaled down to fit a 1920x1080 screen (546x972, or turned);
// the screens a round ends in are played to first. Below, live frames of each game in play.
// Each screen plays its first seconds frame by frame (their slowest and mean draw are counted); the
// frame that took longest is set up again from the same start and drawn over and over: the time.
// Release build, headless; run it on one core (taskset -c N).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "engine/main_thread.hpp"
#include "engine/random.hpp"
#include "engine/sdl/device.hpp"
#include "engine/tasks.hpp"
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

// Live frames of play: each game's own play screen (the cards, the tracing, the bubbles, the quiz, the
// search, the book, the colours, the greeting), played for a few seconds by a child who every half
// second taps a button or a picture, or drags a finger across the screen (never the pause, home or
// back buttons, which leave the game), speaks or blows for the first seconds, and answers a question
// with its いいえ. Each frame is timed as the window spends it: the app's step with the touches it
// brings, the draw and the present; the wait for pictures decoded on other threads, which the window
// does not wait for, is not. Mean and 99th percentile a frame.
constexpr int kPlayFrames = 360;  // six seconds
constexpr int kMoveEvery = 30;    // frames
constexpr int kDragFrames = 12;
constexpr int kVoiceFrom = 30, kVoiceTo = 150;

const std::map<std::string, std::string> kPlayScreen = {
    {"EEK", "play"},    {"ETA", "trace"}, {"EHMB", "count"},   {"EIST", "quiz"},
    {"EWTA", "search"}, {"EPS", "story"}, {"EPC", "question"}, {"EGR", "story"}};

bool leaves(const std::string& file) {
  for (const char* word : {"pause", "home", "back", "modoru", "ouchi"})
    if (file.find(word) != std::string::npos) return true;
  return false;
}

// The child's next move: a tap on a button or a picture, or a drag from one across the screen.
struct Move {
  std::vector<engine::Vec2> path;  // one point a frame; a tap has one
};

// What the play showed: the screens it passed, and the sounds the game made as it went (a sign that it
// was played, not only looked at).
struct Seen {
  std::set<std::string> screens;
  std::size_t sounds = 0;
  void look(const nlohmann::json& now) {
    screens.insert(now["screen"].get<std::string>());
    sounds += now["sounds"].size();
  }
};

Move nextMove(desktop::Harness& h, std::mt19937& child, engine::Size frame, Seen& seen) {
  auto now = h.state();
  seen.look(now);
  std::vector<engine::Vec2> targets, buttons;
  for (const auto& s : now["sprites"]) {
    const auto& r = s["rect"];
    engine::Vec2 centre{r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x >= frame.width || centre.y >= frame.height) continue;
    if (leaves(s["file"].get<std::string>())) continue;
    (s["button"].get<bool>() ? buttons : targets).push_back(centre);
  }
  auto& from = !buttons.empty() && (targets.empty() || child() % 2) ? buttons : targets;
  if (from.empty()) return {};
  Move m{{from[child() % from.size()]}};
  if (child() % 3 == 0) {  // a drag of a quarter of the screen's width, in any direction
    float angle = float(child() % 360) * 3.14159265f / 180, reach = frame.width / 4;
    for (int i = 1; i <= kDragFrames; ++i) {
      float k = float(i) / kDragFrames;
      m.path.push_back(m.path.front() + engine::Vec2{std::cos(angle), std::sin(angle)} * (reach * k));
    }
  }
  return m;
}

void GamePlayFrames(benchmark::State& state, const Game& game, bool scaled) {
  std::unique_ptr<engine::sdl::Device> device;
  desktop::Options o;
  o.dataDir = dataFolder().string();
  o.seed = kSeed;
  desktop::Harness h(o);
  const Case* play = nullptr;
  for (const auto& c : kCases)
    if (&c.game == &game && !c.layer && !c.reach && kPlayScreen.at(game.name) == c.screen) play = &c;
  Ptr<Node> none;
  if (std::string error = play ? openGame(h, *play) : "no play screen"; !error.empty()) {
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
  if (!build(h, *play, none)) {
    state.SkipWithError("the screen was not built");
    return;
  }
  h.advance(kSettle);
  std::mt19937 child(kSeed);
  std::vector<double> times;
  Seen seen;
  Move move;
  std::size_t step = 0;  // of the move under way
  int frameNo = 0;
  for (auto _ : state) {
    // The child, between frames.
    if (h.hooks().voiceKey && (frameNo == kVoiceFrom || frameNo == kVoiceTo))
      h.hooks().voiceKey(frameNo == kVoiceFrom);
    if (auto dialog = h.openDialog()) {
      auto no = std::find(dialog->buttons.begin(), dialog->buttons.end(), "いいえ");
      h.answer(no != dialog->buttons.end() ? int(no - dialog->buttons.begin()) : 0);
    } else if (step > 0 && step < move.path.size()) {
      h.touchMove(0, move.path[step++]);
    } else if (step > 0) {
      h.touchEnd(0, move.path.back());
      step = 0;
    } else if (frameNo % kMoveEvery == 0) {
      move = nextMove(h, child, frame, seen);
      if (!move.path.empty()) {
        h.touchBegin(0, move.path.front());
        step = 1;
      }
    }
    for (int waited = 0; engine::backgroundWorkInFlight() && waited < 30000; ++waited)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::TaskPool::instance().waitWorkers();
    auto begin = Clock::now();
    if (h.hooks().advance) h.hooks().advance(kStep);
    director.step(float(kStep));
    director.drawScene();
    device->present();
    double t = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(t);
    times.push_back(t);
    ++frameNo;
  }
  if (h.hooks().voiceKey) h.hooks().voiceKey(false);
  seen.look(h.state());
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  state.counters["mean_ms"] = times.empty() ? 0 : total / double(times.size()) * 1000;
  state.counters["p99_ms"] =
      times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * 99 / 100)] * 1000;
  state.counters["slowest_ms"] = times.empty() ? 0 : times.back() * 1000;
  state.counters["screens"] = double(seen.screens.size());
  state.counters["sounds"] = double(seen.sounds);
  director.setGraphicsDevice(nullptr);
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
  for (const Game* game : {&kEEK, &kETA, &kEHMB, &kEIST, &kEWTA, &kEPS, &kEPC, &kEGR})
    for (bool scaled : {false, true})
      benchmark::RegisterBenchmark(
          (std::string("GamePlayFrames/") + game->name + (scaled ? "/scaled" : "/720x1280")).c_str(),
          [game, scaled](benchmark::State& state) { GamePlayFrames(state, *game, scaled); })
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(kPlayFrames);
  return true;
}();

}  // namespace
