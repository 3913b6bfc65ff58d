// The WAV writers for diagnostics (nothing in the system calls them).
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace lumeko::voice {

// writeWavHeader: the 44-byte header; sample width 2 (PCM, tag 1) or 4 (float, tag 3). Returns 0, or -1
// for another width or a write failure.
int writeWavHeader(int channels, int rate, std::uint32_t data_bytes, int sample_width, std::FILE* file);
// raw2wav: prefixes a raw file with a header of its own length. 0 when either opening fails, else the
// result of closing the file.
int raw2wav(const char* path, int channels, int rate, int sample_width);
// save_wav: header and data_bytes of 16-bit samples; -1 when the file cannot be opened, else 0.
int save_wav(const char* path, std::span<const std::int16_t> samples, int channels, int rate,
             std::uint32_t data_bytes, int sample_width);

}  // namespace lumeko::voice
