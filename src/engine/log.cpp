#include "engine/log.hpp"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
std::mutex mutex;
std::vector<std::string> missing;
std::vector<std::string> played;
}  // namespace

void logLine(std::string_view line) {
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "lumeko: %.*s\n", static_cast<int>(line.size()), line.data());
}

void reportMissing(std::string_view path) {
  {
    std::lock_guard lock(mutex);
    if (std::find(missing.begin(), missing.end(), path) != missing.end()) return;
    missing.emplace_back(path);
  }
  log("missing: {}", path);
}

std::vector<std::string> missingAssets() {
  std::lock_guard lock(mutex);
  return missing;
}

void clearMissingAssets() {
  std::lock_guard lock(mutex);
  missing.clear();
}

void recordSoundPlayed(std::string name) {
  std::lock_guard lock(mutex);
  played.push_back(std::move(name));
}

std::vector<std::string> takePlayedSounds() {
  std::lock_guard lock(mutex);
  return std::exchange(played, {});
}

}  // namespace engine
