// WAV writers.
#include "voice/wav_writer.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace lumeko::voice {

namespace {
// Stores the low byte first whatever the host's byte order and drops bits above the low 16, so
// 0x12345 is stored as 45 23.
void put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  put16(p, v & 0xFFFFu);
  put16(p + 2, v >> 16);
}
}  // namespace

// One channel at 8000 Hz with width 2 gives 16000 bytes per second, 2 bytes per frame and 16 bits
// per sample. A null file also gives -1.
int writeWavHeader(int channels, int rate, std::uint32_t data_bytes, int sample_width, std::FILE* file) {
  if (file == nullptr || (sample_width != 2 && sample_width != 4)) return -1;
  std::array<std::uint8_t, 44> h{};
  const auto ch = static_cast<std::uint32_t>(channels), r = static_cast<std::uint32_t>(rate),
             w = static_cast<std::uint32_t>(sample_width);
  std::copy_n("RIFF", 4, h.begin());
  // The RIFF size leaves out its own first 8 bytes: 100 data bytes give 136.
  put32(&h[4], data_bytes + 36);
  std::copy_n("WAVEfmt ", 8, h.begin() + 8);
  put32(&h[16], 16);
  put16(&h[20], sample_width == 2 ? 1 : 3);
  put16(&h[22], ch);
  put32(&h[24], r);
  put32(&h[28], ch * r * w);
  put16(&h[32], w * ch);
  put16(&h[34], w * 8);
  std::copy_n("data", 4, h.begin() + 36);
  put32(&h[40], data_bytes);
  return std::fwrite(h.data(), 1, h.size(), file) == h.size() ? 0 : -1;
}

int raw2wav(const char* path, int channels, int rate, int sample_width) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return 0;
  // The raw bytes must be in memory before the second opening, because "wb" empties the same path.
  std::vector<std::uint8_t> data;
  if (std::fseek(in, 0, SEEK_END) == 0) {
    const long length = std::ftell(in);
    std::rewind(in);
    if (length > 0) {
      data.resize(static_cast<std::size_t>(length));
      // Shrinks to what was really read, so the header's size matches the bytes written after it.
      data.resize(std::fread(data.data(), 1, data.size(), in));
    }
  }
  std::fclose(in);
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return 0;
  writeWavHeader(channels, rate, static_cast<std::uint32_t>(data.size()), sample_width, out);
  if (!data.empty()) std::fwrite(data.data(), 1, data.size(), out);
  return std::fclose(out);
}

int save_wav(const char* path, std::span<const std::int16_t> samples, int channels, int rate,
             std::uint32_t data_bytes, int sample_width) {
  std::FILE* out = std::fopen(path, "wb");
  if (out == nullptr) return -1;
  writeWavHeader(channels, rate, data_bytes, sample_width, out);
  std::vector<std::uint8_t> bytes;
  // The smaller limit wins: 5 samples with data_bytes 6 give 3 samples.
  const std::size_t count = std::min<std::size_t>(samples.size(), data_bytes / 2);
  bytes.reserve(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // The unsigned form keeps the bit pattern: -2 becomes 0xFFFE, stored as FE FF.
    const auto u = static_cast<std::uint16_t>(samples[i]);
    bytes.push_back(static_cast<std::uint8_t>(u));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  return 0;
}

}  // namespace lumeko::voice
