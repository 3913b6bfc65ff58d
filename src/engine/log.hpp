// The engine's log, and the two records that headless runs read back: assets that were asked for and not
// found, and the sounds that were played. All of it is safe to call from any thread.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Writes one line to the log (stderr unless a sink is set).
void logLine(std::string_view line);

template <class... Args>
void log(fmt::format_string<Args...> format, Args&&... args) {
  logLine(fmt::format(format, std::forward<Args>(args)...));
}

// Sends log lines to `sink` instead of stderr; an empty function restores stderr.
void setLogSink(std::function<void(std::string_view)> sink);

// A picture, sound or data file that was asked for and not found: logged the first time, recorded always
// once per path, in the order they were first missed.
void reportMissing(std::string_view path);
std::vector<std::string> missingAssets();
void clearMissingAssets();

// Sounds started since the last take, in order.
void recordSoundPlayed(std::string file);
std::vector<std::string> takePlayedSounds();

}  // namespace engine
