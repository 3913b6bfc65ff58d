// readWavHeader, and the headers the analysis refuses (other rates, short headers, non-16-bit data).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "voice/status.hpp"
#include "voice/testing/synth.hpp"
#include "voice/wav_reader.hpp"

namespace lumeko::voice {
namespace {

using synth::WavOptions;

// Runs the reader on bytes in memory. The header is handed out even when the status is an error,
// so a test has to look at the status first.
int header_status(const std::vector<std::uint8_t>& bytes, WavHeader* out = nullptr) {
  MemorySource src(bytes);
  WavHeader h;
  const int rc = readWavHeader(src, h);
  if (out != nullptr) *out = h;
  return rc;
}

TEST(WavReader, ReadsAPlainHeaderAndStopsAtTheFirstSample) {
  const synth::Samples samples{1, -2, 3, 32767, -32768};
  const auto bytes = synth::wav_bytes(samples);
  MemorySource src(bytes);
  WavHeader h;
  ASSERT_EQ(readWavHeader(src, h), 0);
  EXPECT_EQ(h.channels, 1);
  EXPECT_EQ(h.rate, 8000u);
  EXPECT_EQ(h.bits, 16);
  EXPECT_EQ(h.samples, 5u);
  std::vector<std::int16_t> got(8);
  // The reader leaves the source right behind the header, so the next read begins with the first
  // sample. Eight samples are asked for and the five that exist are returned.
  EXPECT_EQ(read_samples(src, got), 5u);
  EXPECT_EQ(got[3], 32767);
  EXPECT_EQ(got[4], -32768);
}

// A header that is complete but announces no samples is refused like a broken one.
TEST(WavReader, EmptyDataIsABadHeader) {
  const auto bytes = synth::wav_bytes(synth::Samples{});
  EXPECT_EQ(bytes.size(), 44u);
  EXPECT_EQ(header_status(bytes), status::kBadHeader);
}

TEST(WavReader, ListChunkBeforeDataIsSkipped) {
  WavOptions o;
  // The size field is 0x1a = 26, stored low byte first, and matches the 26 bytes that follow. The
  // explicit length 4 is needed because the string would otherwise end at the first zero byte.
  o.extra_chunk = std::string("LIST") + std::string("\x1a\x00\x00\x00", 4) + std::string(26, 'x');
  WavHeader h;
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 7), o), &h), 0);
  EXPECT_EQ(h.samples, 100u);
}

TEST(WavReader, DataMustStartWithin8001BytesAfterTheFormat) {
  WavOptions near, far;
  near.extra_chunk = std::string(7997, 'x');  // "data" ends at byte 8001 of the scan
  // One byte more puts the end of "data" at byte 8002, just past the limit.
  far.extra_chunk = std::string(7998, 'x');
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(10, 1), near)), 0);
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(10, 1), far)), status::kBadHeader);
}

TEST(WavReader, TheMatcherDoesNotRetestAMismatchingByte) {
  // "ffmt": the second f sends the matcher back to state 0 without being taken as a new f.
  auto bytes = synth::wav_bytes(synth::Samples(10, 1));
  // Offset 12 is where "fmt " begins, behind "RIFF", the size and "WAVE".
  bytes.insert(bytes.begin() + 12, 'f');
  EXPECT_EQ(header_status(bytes), status::kBadHeader);
}

TEST(WavReader, EveryTruncatedHeaderIsABadHeader) {
  const auto bytes = synth::wav_bytes(synth::Samples(10, 1));
  // Lengths 0 to 43 stop within the header, before the first sample.
  for (std::size_t n = 0; n < 44; ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(header_status(cut), status::kBadHeader) << n << " bytes";
  }
}

TEST(WavReader, RatesOtherThan8000AreRefused) {
  for (int rate : {0, 1, 7999, 8001, 11025, 16000, 44100, 48000, 96000, 2147483647}) {
    WavOptions o;
    o.rate = rate;
    EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), o)), status::kBadHeader) << rate;
  }
  auto bytes = synth::wav_bytes(synth::Samples(100, 1));
  // Bytes 24 to 27 hold the rate. They are set directly because the value does not fit the int
  // used in the list above.
  bytes[24] = bytes[25] = bytes[26] = bytes[27] = 0xFF;  // 4,294,967,295 Hz
  EXPECT_EQ(header_status(bytes), status::kBadHeader);
}

TEST(WavReader, DataThatIsNot16BitPcmIsRefused) {
  for (int bits : {8, 12, 24, 32}) {
    WavOptions o;
    o.bits = bits;
    EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), o)), status::kBadHeader) << bits;
  }
  for (int bits : {0, 4}) {  // a zero divisor: the count is 0
    WavOptions o;
    o.bits = bits;
    EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), o)), status::kBadHeader) << bits;
  }
  // Tag 3 marks floating-point data and is refused even though the other fields are left as they
  // were. The extensible tag 0xFFFE is accepted.
  WavOptions float_data;
  float_data.format_tag = 3;
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), float_data)), status::kBadHeader);
  WavOptions extensible;
  extensible.format_tag = 0xFFFE;
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), extensible)), 0);
}

// The count is the data bytes divided by bytes per sample and by channels: 200 / 2 / 2 = 50. No
// channels at all would be a zero divisor, and that too ends as a bad header.
TEST(WavReader, SampleCountIsPerChannelInUnsignedArithmetic) {
  WavOptions stereo;
  stereo.channels = 2;
  WavHeader h;
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), stereo), &h), 0);
  EXPECT_EQ(h.channels, 2);
  EXPECT_EQ(h.samples, 50u);
  WavOptions none;
  none.channels = 0;
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), none)), status::kBadHeader);
  WavOptions negative;
  negative.channels = 0xFFFF;  // -1 as a signed 16-bit field: a huge unsigned divisor, count 0
  EXPECT_EQ(header_status(synth::wav_bytes(synth::Samples(100, 1), negative)), status::kBadHeader);
}

// The count comes from the header alone: 0x7FFFFFFE / 2 = 0x3FFFFFFF. It must not be taken as the
// amount of data present; what read_samples returns, here 10, is the number to use.
TEST(WavReader, AHeaderClaimingMoreDataThanThereIsStillReads) {
  WavOptions o;
  o.data_bytes = 0x7FFFFFFE;
  const auto bytes = synth::wav_bytes(synth::Samples(10, 1), o);
  MemorySource src(bytes);
  WavHeader h;
  ASSERT_EQ(readWavHeader(src, h), 0);
  EXPECT_EQ(h.samples, 0x3FFFFFFFu);
  std::vector<std::int16_t> got(100);
  EXPECT_EQ(read_samples(src, got), 10u);
}

}  // namespace
}  // namespace lumeko::voice
