// readWavHeader. The scans and their limits are by design; a file that ends inside the header
// is refused instead of being read on with a repeating last byte.
#include "voice/wav_reader.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "voice/status.hpp"

namespace lumeko::voice {

namespace {

constexpr int kFmtScanLimit = 40001;
constexpr int kDataScanLimit = 8001;
constexpr int kFormatPcm = 1;
constexpr int kFormatExtensible = 0xFFFE;

// Reads exactly n bytes; false at the end of the source.
bool read_exact(ByteSource& source, std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t got = source.read(out.subspan(done));
    if (got == 0) return false;
    done += got;
  }
  return true;
}

bool read_u16(ByteSource& source, std::uint16_t& value) {
  std::array<std::uint8_t, 2> b{};
  if (!read_exact(source, b)) return false;
  value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool read_u32(ByteSource& source, std::uint32_t& value) {
  std::array<std::uint8_t, 4> b{};
  if (!read_exact(source, b)) return false;
  value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return true;
}

// The tag matcher, by design: a mismatching byte sends the state back to 0 without being tested as a new
// first letter. Reads at most `limit` bytes; true when the whole tag was seen.
bool scan_for(ByteSource& source, std::string_view tag, int limit) {
  std::size_t state = 0;
  for (int i = 0; i < limit; ++i) {
    std::array<std::uint8_t, 1> b{};
    if (!read_exact(source, b)) return false;
    if (b[0] == static_cast<std::uint8_t>(tag[state])) {
      if (++state == tag.size()) return true;
    } else {
      state = 0;
    }
  }
  return false;
}

}  // namespace

std::size_t FileSource::read(std::span<std::uint8_t> out) {
  if (file_ == nullptr || out.empty()) return 0;
  return std::fread(out.data(), 1, out.size(), file_);
}

std::size_t MemorySource::read(std::span<std::uint8_t> out) {
  const std::size_t n = std::min(out.size(), bytes_.size() - pos_);
  if (n > 0) std::memcpy(out.data(), bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

int readWavHeader(ByteSource& source, WavHeader& header) {
  header = WavHeader{};
  std::array<std::uint8_t, 12> riff{};  // "RIFF", size, "WAVE": read, not compared
  if (!read_exact(source, riff)) return status::kBadHeader;
  if (!scan_for(source, "fmt", kFmtScanLimit)) return status::kBadHeader;

  std::array<std::uint8_t, 1> blank{};
  std::uint32_t chunk_size = 0, byte_rate = 0;
  std::uint16_t tag = 0, channels = 0, block_align = 0, bits = 0;
  if (!read_exact(source, blank) || !read_u32(source, chunk_size) || !read_u16(source, tag) ||
      !read_u16(source, channels) || !read_u32(source, header.rate) || !read_u32(source, byte_rate) ||
      !read_u16(source, block_align) || !read_u16(source, bits)) {
    return status::kBadHeader;
  }
  header.format_tag = tag;
  header.channels = static_cast<std::int16_t>(channels);
  header.bits = static_cast<std::int16_t>(bits);

  if (!scan_for(source, "data", kDataScanLimit)) return status::kBadHeader;
  std::uint32_t size = 0;
  if (!read_u32(source, size)) return status::kBadHeader;

  // Sample count in unsigned 32-bit arithmetic, as the stored format has it; a zero divisor gives 0.
  const auto bytes_per_sample = static_cast<std::uint32_t>(header.bits / 8);
  const auto channel_count = static_cast<std::uint32_t>(header.channels);
  header.samples =
      (bytes_per_sample == 0 || channel_count == 0) ? 0 : size / bytes_per_sample / channel_count;
  if (header.samples == 0) return status::kBadHeader;

  // What the analysis cannot take: the samples are always read as 16-bit PCM at 8000 Hz.
  if (header.bits != 16) return status::kBadHeader;
  if (header.format_tag != kFormatPcm && header.format_tag != kFormatExtensible) return status::kBadHeader;
  if (header.rate != kAnalysisRate) return status::kBadHeader;
  return 0;
}

std::size_t read_samples(ByteSource& source, std::span<std::int16_t> out) {
  constexpr std::size_t kChunk = 4096;
  std::array<std::uint8_t, kChunk * 2> bytes{};
  std::size_t done = 0;
  while (done < out.size()) {
    const std::size_t want = std::min(kChunk, out.size() - done) * 2;
    std::size_t got = 0;
    while (got < want) {
      const std::size_t n = source.read(std::span(bytes).subspan(got, want - got));
      if (n == 0) break;
      got += n;
    }
    const std::size_t whole = got / 2;  // a trailing odd byte is not a sample
    for (std::size_t i = 0; i < whole; ++i) {
      const auto u = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
      out[done + i] = static_cast<std::int16_t>(u);
    }
    done += whole;
    if (got < want) break;
  }
  return done;
}

}  // namespace lumeko::voice
