/*
 * Keeps the log sink and the records of missing assets and played sounds in one shared state
 * behind a single mutex. The readers return lists of their own, so later records do not change
 * what a caller holds.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {
namespace {

// Never destroyed: worker threads may still log while the program exits.
struct LogState {
  std::mutex mutex;
  std::function<void(std::string_view)> sink;
  std::vector<std::string> missing;
  // The same paths as in `missing`, for lookup; the vector keeps the order of first misses, so the
  // two must change together.
  std::set<std::string, std::less<>> missingSet;
  std::vector<std::string> sounds;
};

LogState& state() {
  static auto* s = new LogState;
  return *s;
}

}  // namespace

void logLine(std::string_view line) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.sink) {
    // The sink runs with the mutex held, so lines arrive one at a time, and it must not call the
    // functions here: one thread cannot lock a std::mutex twice.
    s.sink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void setLogSink(std::function<void(std::string_view)> sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void reportMissing(std::string_view path) {
  auto& s = state();
  {
    std::lock_guard lock(s.mutex);
    if (s.missingSet.find(path) != s.missingSet.end()) return;
    s.missingSet.emplace(path);
    s.missing.emplace_back(path);
  }
  // Logged after the lock is released, because logLine takes the same mutex.
  log("missing asset: {}", path);
}

std::vector<std::string> missingAssets() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.missing;
}

void clearMissingAssets() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.missing.clear();
  s.missingSet.clear();
}

void recordSoundPlayed(std::string file) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sounds.push_back(std::move(file));
}

std::vector<std::string> takePlayedSounds() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return std::exchange(s.sounds, {});
}

}  // namespace engine
