// High-pass, voice activity, fixed-point FFT, speech rate, float FFT and WAV writer: the signal stages and
// their edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <vector>

#include "test_files.hpp"
#include "voice/fixed_point.hpp"
#include "voice/float_fft.hpp"
#include "voice/highpass.hpp"
#include "voice/pipeline.hpp"
#include "voice/pitch.hpp"
#include "voice/speech_rate.hpp"
#include "voice/testing/synth.hpp"
#include "voice/vad.hpp"
#include "voice/wav_reader.hpp"
#include "voice/wav_writer.hpp"

namespace lumeko::voice {
namespace {

// The result is 1000 log10(x), truncated, with 0 read like 1. For 48 = 2^5 x 1.5 the exponent is 5
// and the next five bits are 10000, so log_tbl1[16] = 176 is added to the 1505 for 2^5, giving
// 1681.
TEST(FixedPoint, IntlogMatchesItsTable) {
  EXPECT_EQ(intlog(0), 0);
  EXPECT_EQ(intlog(1), 0);
  EXPECT_EQ(intlog(2), 301);
  EXPECT_EQ(intlog(48), 1681);
  // A wrapped (negative) power reads with e = 31 and the mantissa from bits 26..30 of the wrapped value.
  EXPECT_EQ(intlog(-1), fixed_tables().log_tbl0[31] + fixed_tables().log_tbl1[31]);
}

// The window reaches 1.0 as 32768 in the middle of the 512 samples. The cosine table holds 1.0 as
// 16384 and has a period of 512, so entry 128 is a quarter turn and entry 256 a half turn.
// log_tbl1[m] is 1000 log10(1 + m / 32), truncated: m = 16 gives 176.
TEST(FixedPoint, TablesMatchTheirFormulas) {
  const auto& t = fixed_tables();
  EXPECT_EQ(t.win[0], 0);
  EXPECT_EQ(t.win[256], 32768);
  EXPECT_EQ(t.cs[0], 16384);
  EXPECT_EQ(t.cs[128], 0);
  EXPECT_EQ(t.cs[256], -16384);
  EXPECT_EQ(t.log_tbl1[16], 176);
  EXPECT_EQ(t.log_tbl1[31], 294);
}

TEST(FixedPoint, IntFftIsTheUnscaledDftWithPositiveExponent) {
  std::mt19937 gen(5);
  FixedFrame a{};
  std::vector<std::complex<double>> x(512);
  for (int i = 0; i < 512; ++i) {
    // The fixed seed and the left-to-right order inside braces make the real part the first draw
    // and the imaginary part the second, so each run sees the same data.
    a[i] = {static_cast<std::int32_t>(gen() % 20001) - 10000,
            static_cast<std::int32_t>(gen() % 20001) - 10000};
    x[static_cast<std::size_t>(i)] = {double(a[i].re), double(a[i].im)};
  }
  // The transform overwrites its input, which is why x took a copy above.
  int_fft(a);
  for (int k = 0; k < 512; k += 37) {
    std::complex<double> s = 0;
    for (int n = 0; n < 512; ++n)
      s += x[static_cast<std::size_t>(n)] * std::polar(1.0, 2.0 * M_PI * k * n / 512.0);
    // Unscaled means that a bin can reach 512 x 14142, about 7.2 million, so a tolerance of 200 is
    // small against full scale and leaves room for fixed-point rounding. The exponent is positive,
    // so a transform with the usual negative sign would fail on the imaginary parts.
    EXPECT_NEAR(a[k].re, s.real(), 200.0) << k;
    EXPECT_NEAR(a[k].im, s.imag(), 200.0) << k;
  }
}

TEST(FixedPoint, PowerBinSquaresWrapAt32Bits) {
  // (re^2 >> 14) + (im^2 >> 14) with each square a 32-bit product: a component past 46340 wraps its
  // square (negative at 46341 and 50000, past 2^32 and positive again at 70000), and the shift keeps the
  // sign. Squared in 64 bits these bins would be 131072, 152587, 299072, 305174 and 3906250000.
  struct Case {
    std::int32_t re, im, power;
  };
  // 46341 squared is 2147488281, which wraps to -2147479015; shifted by 14 it rounds down to
  // -131072. Each square is shifted before the sum, so 50000 in both parts gives twice -109557.
  for (const auto& c : {Case{1000, 0, 61}, Case{46340, 0, 131066}, Case{46341, 0, -131072},
                        Case{50000, 0, -109557}, Case{-50000, 3, -109557}, Case{70000, 0, 36928},
                        Case{50000, 50000, -219114}, Case{8000000, 0, 42256}})
    EXPECT_EQ(pitch_power_bin(c.re, c.im), c.power) << c.re << ", " << c.im;
}

TEST(Pitch, TrackerStartsFromZeroAndPrefersContinuity) {
  PitchTracker t;
  std::array<std::int32_t, kPitchCandidates> v{};
  v[40] = 100;
  // A step returns the index of the winning candidate, not its value.
  EXPECT_EQ(t.step(v), 40);
  v.fill(0);
  // The tracker keeps its scores from the step before. That is why a lone 60 at candidate 10 loses
  // to the 100 carried over from candidate 40.
  v[10] = 60;  // far away: candidates within reach of 40 (32 to 48) keep its 100, the first of them wins
  EXPECT_EQ(t.step(v), 35);
}

TEST(Pitch, ExactSegmentLengthGivesTenFrames) {
  const auto s = synth::vowel(0.5, 200, synth::kVowelA, 8000);
  // 1952 samples end exactly with the tenth frame; one sample fewer would leave nine.
  const std::span<const std::int16_t> seg(s.data(), 512 + 160 * 9);
  SpectraStore store;
  const auto f0 = avl_pitchextract2_i(seg, store);
  ASSERT_EQ(f0.size(), 10u);
  EXPECT_EQ(store.count, 10);
  for (auto v : f0) {
    // The lower bound also rules out a 0 for an unvoiced frame.
    EXPECT_GE(v, 80);
    EXPECT_LE(v, 400);
  }
}

// Feeding in uneven blocks through the 512-sample frame buffer gives the frames of the whole-segment run.
TEST(Pitch, FeederInBlocksMatchesTheWholeSegment) {
  const auto s = synth::glide(0.6, 150, 300, 0.5);
  SpectraStore whole_store, fed_store;
  const auto whole = avl_pitchextract2_i(s, whole_store);
  PitchFeeder feeder;
  // The four spare places let a feeder that gives too many frames show up as a mismatch in the
  // comparison below.
  std::vector<std::int16_t> fed(whole.size() + 4);
  int written = 0;
  // 333 is a multiple of neither the 160-sample step nor the 512-sample frame, so the block edges
  // keep moving against the frame edges. The last block takes what is left.
  for (std::size_t pos = 0; pos < s.size(); pos += 333) {
    const auto block =
        std::span<const std::int16_t>(s).subspan(pos, std::min<std::size_t>(333, s.size() - pos));
    // Each call returns how many frames it wrote, and the next call must write behind them.
    // Samples that do not yet complete a frame wait in the feeder, so the same feeder and store
    // have to be passed for the whole segment.
    written +=
        pitchext_1(feeder, static_cast<int>(block.size()), block, std::span(fed).subspan(written), fed_store);
  }
  fed.resize(static_cast<std::size_t>(written));
  EXPECT_EQ(fed, whole);
  // kPitchReset in place of a block length writes no frame; it empties the feeder's buffer and
  // sets the store's count to 0, which makes both ready for a new segment.
  EXPECT_EQ(pitchext_1(feeder, kPitchReset, {}, fed, fed_store), 0);
  EXPECT_EQ(feeder.fill, 0);
  EXPECT_EQ(fed_store.count, 0);
}

// The offset is first rounded up to the alignment: 1 becomes 4, and 20 bytes end at 24. A request
// for 41 would end at 65 of 64, so it returns null and leaves the offset alone. 40 bytes fill the
// arena to the last byte, after which even one byte is refused.
TEST(Pipeline, ArenaAllocationAlignsAndRefusesToRunPastTheEnd) {
  std::vector<std::byte> arena(64);
  std::size_t offset = 1;
  EXPECT_EQ(anm_alloc_persist(arena, offset, 20, 4), arena.data() + 4);
  EXPECT_EQ(offset, 24u);
  EXPECT_EQ(anm_alloc_scratch(arena, offset, 41, 4), nullptr);
  EXPECT_EQ(offset, 24u);
  EXPECT_EQ(anm_alloc_scratch(arena, offset, 40, 4), arena.data() + 24);
  EXPECT_EQ(anm_alloc_scratch(arena, offset, 1, 4), nullptr);
}

// Of 200 values the low 5 % is the tenth, which lies among the 150s. 501 is the answer when no
// value was counted, so a caller has to tell it from a pitch.
TEST(Pitch, F0BaseIsTheLowFivePercentPoint) {
  std::vector<std::int16_t> contour(100, 150);
  contour.insert(contour.end(), 100, 300);
  EXPECT_EQ(calc_F0base(contour), 150);
  EXPECT_EQ(calc_F0base({}), 501);
  EXPECT_EQ(calc_F0base(std::vector<std::int16_t>(10, 0)), 501);  // bin 0 is never added
}

TEST(HighPass, FullScaleStaysInRangeAndNormalisationScalesOnlyPeaks) {
  auto square = synth::clipped_square(0.5, 100);
  std::vector<std::int16_t> out(square.size());
  BiquadState st;
  // The second section filters in place and goes on with the same st as the first.
  biquad_new(square, out, st, kHighPass1);
  biquad_new(out, out, st, kHighPass2);
  std::vector<std::int16_t> loud{32767, -32768, 100};
  normalize_amp(loud);
  EXPECT_EQ(loud[0], 32511);  // 32767 x 32512 / 32768, truncated
  EXPECT_EQ(loud[1], -32512);
  EXPECT_EQ(loud[2], 99);
  // A peak of exactly 32512 is still within the limit and nothing is scaled; with the factor used
  // above it would have become 32258.
  std::vector<std::int16_t> quiet{32512, -32512};
  normalize_amp(quiet);
  EXPECT_EQ(quiet[0], 32512);
}

TEST(Vad, AllZeroWindowHasNoSegmentAndNoiseMinus100) {
  const std::vector<std::int16_t> zeros(160000, 0);
  const VadResult r = anm_vad_apply(zeros);
  EXPECT_TRUE(r.segments.empty());
  EXPECT_EQ(r.levels.noise_level, -100);
  EXPECT_EQ(r.levels.mean_level, -91);
  EXPECT_EQ(r.levels.p90_level, -91);
}

// Frames are 200 samples long and 40 apart. A signal of exactly one frame gives ceil(0 / 40) = 0
// levels, so an empty result is normal for short input. Level 0 is full scale.
TEST(Vad, FrameCountAndLevels) {
  EXPECT_TRUE(anm_vad_power(std::vector<std::int16_t>(200, 1000), 40, 200).empty());
  const auto levels = anm_vad_power(std::vector<std::int16_t>(1000, 32767), 40, 200);
  EXPECT_EQ(levels.size(), 20u);  // ceil((1000 - 200) / 40)
  EXPECT_EQ(levels[0], 0);
}

// Builds a level contour from pairs of frame count and level in dB, so that the segmentation can
// be tested without audio. A frame stands for 5 ms.
std::vector<std::int16_t> levels_of(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<std::int16_t> l;
  for (auto [count, level] : runs)
    l.insert(l.end(), static_cast<std::size_t>(count), static_cast<std::int16_t>(level));
  return l;
}

// The noise level -70 is raised to -50, so speech has to reach -35. There is no frame before the
// first to widen into, and the start must stop at 0. The end is inclusive: 60 loud frames end at
// 59.
TEST(Vad, SpeechAtTheFirstFrameStartsAtFrameZero) {
  const auto l = levels_of({{60, -20}, {200, -70}});
  auto seg = anm_vad_segmnt(l, -70);
  ASSERT_EQ(seg.size(), 1u);
  EXPECT_EQ(seg[0].start, 0);
  EXPECT_EQ(seg[0].end, 59);
}

TEST(Vad, DipAboveTheWideningLevelMakesOneSegment) {
  // Two bursts with a dip that stays above N' + 8 (-42): widening gives equal starts; one remains.
  const auto l = levels_of({{50, -70}, {30, -20}, {20, -40}, {30, -20}, {50, -70}});
  const auto seg = anm_vad_segmnt(l, -70);
  ASSERT_EQ(seg.size(), 1u);
  EXPECT_EQ(seg[0].start, 50);
  EXPECT_EQ(seg[0].end, 129);
}

TEST(Vad, ShortGapMergesAfterTheLengthTest) {
  // 0.3 s bursts (60 frames of 5 ms) with a 0.15-s gap (30 frames) below N' + 8.
  auto seg = anm_vad_segmnt(levels_of({{50, -70}, {60, -20}, {30, -70}, {60, -20}, {50, -70}}), -70);
  ASSERT_EQ(seg.size(), 2u);
  // The length test comes before merging, so short bursts close together cannot add up to a
  // segment. Here the segments are 50 to 109 and 140 to 199: both lengths of 59 pass, and the
  // distance of 31 is under 40, so they merge.
  anm_vad_segchk(seg, 40);
  ASSERT_EQ(seg.size(), 2u);
  anm_vad_segmrg(seg, 40);
  ASSERT_EQ(seg.size(), 1u);
  EXPECT_EQ(seg[0].start, 50);
  EXPECT_EQ(seg[0].end, 199);
}

// The length is end - start, one less than the number of frames. A burst of 40 frames has length
// 39 and is dropped as well; 41 frames are the fewest that stay.
TEST(Vad, ShortBurstIsDropped) {
  auto seg = anm_vad_segmnt(levels_of({{50, -70}, {39, -20}, {50, -70}}), -70);
  ASSERT_EQ(seg.size(), 1u);
  anm_vad_segchk(seg, 40);  // end - start = 38 < 40
  EXPECT_TRUE(seg.empty());
}

// Speech must reach the noise floor + 15. With a floor of -45 that is -30, so -32 is no speech and
// -29 is. A floor of -80 counts as -50, which puts the limit at -35, and -36 falls just short.
TEST(Vad, NoiseFloorAboveMinus50IsUsedAndALowerOneIsRaised) {
  EXPECT_EQ(anm_vad_segmnt(levels_of({{100, -45}, {60, -32}, {100, -45}}), -45).size(),
            0u);  // -32 < -45 + 15
  EXPECT_EQ(anm_vad_segmnt(levels_of({{100, -45}, {60, -29}, {100, -45}}), -45).size(), 1u);
  EXPECT_EQ(anm_vad_segmnt(levels_of({{100, -80}, {60, -36}, {100, -80}}), -80).size(), 0u);  // floor -50
}

// Each burst and each gap is 50 frames of 5 ms, longer than the 40 used as limits in the tests
// above. The 700 bursts would give more segments than the cap lets through.
TEST(Vad, AtMost600Segments) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < 700; ++i) {
    synth::append(samples, synth::tone(0.25, 500, 20000));
    synth::append(samples, synth::silence(0.25));
  }
  const VadResult r = anm_vad_apply(samples);
  EXPECT_EQ(r.segments.size(), 600u);
}

TEST(Vad, NoiseEstimateIsTheModeBelowTheSeventhQuantile) {
  // 140 frames, limit 20: the walk from -99 passes 20 at -70, so the mode is looked for from -71 down;
  // of the equal bins -80 and -85 the louder stays.
  EXPECT_EQ(anm_vad_nsl(levels_of({{10, -85}, {10, -80}, {30, -70}, {90, -40}}), 0), -80);
  // Nothing quieter than the quantile: the first bin looked at, one step quieter, is the estimate.
  EXPECT_EQ(anm_vad_nsl(levels_of({{70, -60}, {70, -40}}), 0), -61);
  // With each frame at -99 the walk passes its limit at the first bin, and one step quieter gives
  // -100, the lowest estimate.
  EXPECT_EQ(anm_vad_nsl(levels_of({{100, -99}}), 0), -100);
}

// The rounded offset is subtracted from each sample in place, so 10 - 11 leaves -1. The rounding
// helper saturates at the 16-bit range instead of wrapping.
TEST(Vad, DcRejection) {
  std::vector<std::int16_t> s(100, 10);
  EXPECT_EQ(anm_vad_dc_reject(s), 11);  // mean 10 + 0.5, halves away from zero
  EXPECT_EQ(s[0], -1);
  EXPECT_EQ(anm_vad_nint16(40000.0), 32767);
  EXPECT_EQ(anm_vad_nint16(-2.5), -3);
}

TEST(FloatFft, TrigTableAndRealTransform) {
  const TrigTable t = makeTrigTab(256);
  ASSERT_EQ(t.pairs.size(), 2u * 257u);
  // The table holds cosine and sine pairs for steps 0 to 256 of a full turn. Pair 128, at index
  // 256, is the half turn: cosine -1, sine 0.
  EXPECT_NEAR(t.pairs[256], -1.0f, 1e-6f);
  EXPECT_NEAR(t.pairs[257], 0.0f, 1e-6f);
  const FloatFft fft = init_dft(t, 256);
  // 256 real samples turn into 129 complex bins in the same buffer, so it needs two floats more
  // than the input. Constant input puts the sum, 256, into bin 0 and nothing elsewhere.
  std::vector<float> ones(258, 1.0f);
  real_fft_opt(fft, ones, 256);
  EXPECT_NEAR(ones[0], 256.0f, 1e-3f);
  for (std::size_t k = 1; k <= 128; ++k) {
    EXPECT_NEAR(ones[2 * k], 0.0f, 1e-3f) << k;
    EXPECT_NEAR(ones[2 * k + 1], 0.0f, 1e-3f) << k;
  }
}

TEST(FloatFft, RealTransformMatchesTheDftAndInvertsUnscaled) {
  const TrigTable t = makeTrigTab(256);
  const FloatFft fft = init_dft(t, 256);
  std::mt19937 gen(2);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> x(256), data(258);
  for (int i = 0; i < 256; ++i) data[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] = u(gen);
  real_fft_opt(fft, data, 256);
  for (int k = 0; k <= 128; k += 9) {
    std::complex<double> s = 0;
    for (int n = 0; n < 256; ++n)
      s += double{x[static_cast<std::size_t>(n)]} * std::polar(1.0, -2.0 * M_PI * k * n / 256.0);
    // Only magnitudes are compared, so the sign convention of the imaginary part is left open.
    EXPECT_NEAR(std::abs(std::complex<double>(data[2 * static_cast<std::size_t>(k)],
                                              data[2 * static_cast<std::size_t>(k) + 1])),
                std::abs(s), 1e-3)
        << k;
  }
  // The inverse does not divide by the length, so a caller has to scale by 1 / 256 to get the
  // input back.
  real_ifft_opt(fft, data, 256);
  for (int i = 0; i < 256; i += 17)
    EXPECT_NEAR(data[static_cast<std::size_t>(i)], 256.0f * x[static_cast<std::size_t>(i)], 1e-2f);
}

// A periodic window peaks exactly at sample 128; a symmetric one of 256 points would peak between
// 127 and 128.
TEST(FloatFft, CosineWindowIsPeriodicHann) {
  const auto w = generate_cosine_win(256);
  EXPECT_FLOAT_EQ(w[0], 0.0f);
  EXPECT_NEAR(w[128], 1.0f, 1e-6f);
  EXPECT_NEAR(w[64], 0.5f, 1e-6f);
}

// As fft is built from trig, trig has to be declared first. Each run starts from a freshly
// initialised state and treats the whole span as one segment.
struct RateFixture {
  TrigTable trig = makeTrigTab(256);
  std::vector<float> window = generate_cosine_win(256);
  FloatFft fft = init_dft(trig, 256);
  fdec_state run(std::span<const std::int16_t> s) {
    fdec_state d;
    fdec_init(d, trig, window, 8000);
    find_speech_rate_loudness(fft, d, s, 0, static_cast<int>(s.size()), kRateBlock, kRateWindow);
    return d;
  }
};

// The rate is intervals per second of segment: one interval in 1000 / 8000 = 0.125 s gives 8. Very
// short segments therefore read as fast speech.
TEST(SpeechRate, ShortSegmentHasOneIntervalAndRateEight) {
  RateFixture f;
  const auto s = synth::noise(1000.0 / 8000.0, 10000);
  const fdec_state d = f.run(s);
  EXPECT_EQ(d.frame_count, 63);
  EXPECT_EQ(d.interval_count, 1);
  EXPECT_FLOAT_EQ(d.speech_rate, 8.0f);
}

TEST(SpeechRate, SteadyNoiseIsOneInterval) {
  RateFixture f;
  const fdec_state d = f.run(synth::noise(1.0, 10000));
  EXPECT_EQ(d.interval_count, 1);
  EXPECT_FLOAT_EQ(d.speech_rate, 1.0f);
}

TEST(SpeechRate, ThreeBurstsAreThreeIntervals) {
  RateFixture f;
  synth::Samples s;
  for (int i = 0; i < 3; ++i) {
    synth::append(s, synth::noise(0.22, 10000, static_cast<unsigned>(i + 1)));
    if (i < 2) synth::append(s, synth::noise(0.11, 1000, static_cast<unsigned>(i + 9)));  // 20 dB down
  }
  // The bursts and gaps take 0.88 s. Padding to one second makes the rate equal to the interval
  // count, and the silent tail must not count as a fourth interval.
  s.resize(8000, 0);
  const fdec_state d = f.run(s);
  EXPECT_EQ(d.interval_count, 3);
  EXPECT_FLOAT_EQ(d.speech_rate, 3.0f);
}

// Zero power must not reach a logarithm unguarded: the loudness is 0, not minus infinity. A flat
// contour counts as one event, not none, so the speech rate of a segment without dips stays above
// 0, which raw_tension would not mind but the row shows.
TEST(SpeechRate, LoudnessIsNeverBelowZero) {
  EXPECT_FLOAT_EQ(find_loudness(std::vector<float>(128, 0.0f), 16, 108), 0.0f);
  const std::vector<float> h(500, 0.0f);
  EXPECT_EQ(count_events_loudness(h, 80, 6.0f), 1);
}

TEST(WavWriter, HeaderFieldsMatchTheStoredFormat) {
  test_files::TempDir dir;
  const std::string path = dir.file("h.wav");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(writeWavHeader(1, 8000, 16000, 2, f), 0);
  std::fclose(f);
  const std::string h = test_files::read_text(path);
  ASSERT_EQ(h.size(), 44u);
  // Puts the four bytes together in little-endian order. The casts to unsigned char keep a byte of
  // 0x80 or more from being sign-extended into the higher ones.
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(
        static_cast<unsigned char>(h[at]) | static_cast<unsigned char>(h[at + 1]) << 8 |
        static_cast<unsigned char>(h[at + 2]) << 16 | static_cast<unsigned char>(h[at + 3]) << 24);
  };
  EXPECT_EQ(h.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own eight bytes: 36 bytes of header plus 16000 of data. The 16000
  // at offset 28 is the byte rate, 8000 x 2, and only by chance equals the data size at offset 40.
  EXPECT_EQ(u32(4), 16036u);
  EXPECT_EQ(h.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(u32(28), 16000u);
  EXPECT_EQ(h.substr(36, 4), "data");
  EXPECT_EQ(u32(40), 16000u);

  const std::vector<std::int16_t> samples{1, 2, 3};
  // The length is passed in bytes, 3 samples x 2 = 6, and the reader turns it back into 3 samples.
  ASSERT_EQ(save_wav(path.c_str(), samples, 1, 8000, 6, 2), 0);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  FileSource src(in);
  WavHeader wh;
  EXPECT_EQ(readWavHeader(src, wh), 0);
  EXPECT_EQ(wh.samples, 3u);
  std::fclose(in);
}

}  // namespace
}  // namespace lumeko::voice
