// libFuzzer target: the WAV reader and the whole analysis of tension_detect over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "voice/tension.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto report = lumeko::voice::analyze_wav_bytes(std::span<const std::uint8_t>(data, size));
  if (report.status >= 0 && !(report.tension >= 0.0 && report.tension <= 100.0)) __builtin_trap();
  return 0;
}
