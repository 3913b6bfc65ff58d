// Logging, and the record of pictures and sounds that were asked for and not found.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

void logLine(std::string_view line);
template <class... Args>
void log(fmt::format_string<Args...> f, Args&&... args) {
  logLine(fmt::format(f, std::forward<Args>(args)...));
}

void reportMissing(std::string_view path);
std::vector<std::string> missingAssets();
void clearMissingAssets();

void recordSoundPlayed(std::string name);
std::vector<std::string> takePlayedSounds();

}  // namespace engine
