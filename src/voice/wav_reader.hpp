// The recording as read. A byte source (a file or memory) and the WAV-header scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace lumeko::voice {

// The only sample rate the analysis takes: its frame lengths, filters and frequency scales are fixed
// for 8000 Hz, so any other rate is refused as a bad header.
inline constexpr std::uint32_t kAnalysisRate = 8000;

struct WavHeader {
  int channels = 0;           // signed 16-bit field
  std::uint32_t rate = 0;     // Hz
  std::uint32_t samples = 0;  // per channel: size / (bits / 8) / channels, unsigned
  int bits = 0;               // signed 16-bit field
  int format_tag = 0;
};

// Where the recording's bytes come from. read() returns the number of bytes read (0 at the end).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t read(std::span<std::uint8_t> out) = 0;
};

class FileSource final : public ByteSource {
 public:
  explicit FileSource(std::FILE* file) : file_(file) {}
  std::size_t read(std::span<std::uint8_t> out) override;

 private:
  std::FILE* file_;
};

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t read(std::span<std::uint8_t> out) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// readWavHeader: fills the header and leaves the source at the first sample. Returns 0, or -1002 when
// "fmt" or "data" is not found within its scan limit, the sample count is 0, the file ends inside the
// header, or the data is not what the analysis takes (not 16-bit PCM, not 8000 Hz).
int readWavHeader(ByteSource& source, WavHeader& header);

// Reads up to out.size() little-endian 16-bit samples; returns the number of whole samples read.
std::size_t read_samples(ByteSource& source, std::span<std::int16_t> out);

}  // namespace lumeko::voice
