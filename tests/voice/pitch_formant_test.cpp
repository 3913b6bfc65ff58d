// Pitch, formants and acoustic parameters on synthetic vowels: pitch within 3 % from 100 to 380 Hz, formants
// near the ones the vowels were made with, and the row of a segment.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "voice/acoustic_params.hpp"
#include "voice/formants.hpp"
#include "voice/pitch.hpp"
#include "voice/tension.hpp"
#include "voice/testing/synth.hpp"

namespace lumeko::voice {
namespace {

// The median is taken from the fourth frame on, so the frames in which the tracker is still
// settling do not count. The segment must give at least three frames, or begin() + 3 passes the
// end; the vowels here last one second and give 47 (1 + (8000 - 512) / 160).
double median_pitch(const synth::Samples& s) {
  SpectraStore store;
  const auto f0 = avl_pitchextract2_i(s, store);
  return median_f0(std::vector<std::int16_t>(f0.begin() + 3, f0.end()));
}

struct VowelCase {
  const char* name;
  synth::Vowel vowel;
};
const VowelCase kVowels[] = {{"a", synth::kVowelA}, {"i", synth::kVowelI}, {"u", synth::kVowelU}};

// The tolerance grows with the pitch: 3 Hz at 100 Hz, 11.4 Hz at 380 Hz. An octave error is far
// outside it at each of these pitches. Running a weak and a strong peak shows that the result does
// not hang on the level.
TEST(PitchOnVowels, WithinThreePercentFrom100To380Hz) {
  for (const VowelCase& v : kVowels) {
    for (double f0 : {100.0, 140.0, 180.0, 220.0, 260.0, 300.0, 340.0, 380.0}) {
      for (double peak : {3000.0, 20000.0}) {
        const double got = median_pitch(synth::vowel(1.0, f0, v.vowel, peak));
        EXPECT_NEAR(got, f0, 0.03 * f0) << "vowel " << v.name << " at " << f0 << " Hz, peak " << peak;
      }
    }
  }
}

TEST(PitchOnVowels, FollowsVibratoAndAGlide) {
  SpectraStore store;
  const auto vib = avl_pitchextract2_i(synth::vowel(1.0, 200, synth::kVowelA, 8000, 5.0, 0.06), store);
  int lo = 1000, hi = 0;
  for (std::size_t i = 3; i < vib.size(); ++i) {
    lo = std::min<int>(lo, vib[i]);
    hi = std::max<int>(hi, vib[i]);
  }
  // Both extremes are bounded from two sides. The lowest value must lie in 180 to 195 and the
  // highest in 205 to 222, so a track that stays flat at 200 fails, and so does one that jumps to
  // 100 or 400.
  EXPECT_LE(lo, 195);
  EXPECT_GE(hi, 205);
  EXPECT_GE(lo, 180);
  EXPECT_LE(hi, 222);

  std::vector<double> rise(8000);
  // One pitch value per sample, climbing linearly from 120 Hz towards 240 Hz over 8000 samples.
  for (std::size_t i = 0; i < rise.size(); ++i) rise[i] = 120.0 + 120.0 * static_cast<double>(i) / 8000.0;
  const auto glide = avl_pitchextract2_i(synth::voiced(rise, synth::kVowelA, 8000), store);
  // An ASSERT, because the reads of glide[5] and glide[40] below would run past the end of a
  // shorter result.
  ASSERT_GT(glide.size(), 40u);
  // A frame is compared with the pitch at its centre: frame i starts at sample 160 i and is 512
  // long, hence the + 256. Frame 5 is centred on sample 1056, where the glide is at 135.84 Hz, and
  // frame 40 on sample 6656, at 219.84 Hz.
  EXPECT_NEAR(glide[5], 120.0 + 120.0 * (5 * 160 + 256) / 8000.0, 8.0);
  EXPECT_NEAR(glide[40], 120.0 + 120.0 * (40 * 160 + 256) / 8000.0, 12.0);
}

TEST(FormantsOnVowels, NearTheFormantsTheyWereMadeWith) {
  for (const VowelCase& v : kVowels) {
    const auto s = synth::vowel(0.6, 140, v.vowel, 8000);
    sound_memb rec;
    _prepare_sound_memb(rec, s, 8000);
    SpectraStore store;
    // The four steps work on the same record in this order, and the row is read only after the
    // last one.
    _get_pitch(rec, store);
    _get_formant(rec);
    _get_stat(rec);
    _get_bandwidth(rec);
    for (int i = 0; i < 3; ++i) {
      const double made = v.vowel[static_cast<std::size_t>(i)].hz;
      // Indexing with f1_mean + i relies on the three formant means standing next to each other in
      // the row. The tolerance is 10 %, but not less than 60 Hz, which takes over for formants
      // below 600 Hz.
      EXPECT_NEAR(rec.row[static_cast<std::size_t>(f1_mean + i)], made, std::max(0.1 * made, 60.0))
          << "vowel " << v.name << " F" << i + 1;
    }
    EXPECT_GT(rec.row[b1_mean], 0.0f);
  }
}

TEST(Formants, SilentFrameHasNoPeaks) {
  const synth::Samples zeros(512, 0);
  std::int32_t prev = 0;
  const FrameFormants f = avlx_i_getformant2(zeros, 8000, 10, prev);
  EXPECT_TRUE(f.peaks.empty());
  EXPECT_EQ(f.bandwidth[0], 0.0f);
}

// With only lag 0 set, each reflection coefficient is 0. The predictor stays at a[0] = 8192, which
// is 1.0 in this scaling, and the error stays at r[0]. Order 10 needs eleven lags, 0 to 10.
TEST(Formants, LevinsonOfAFlatSpectrumIsTrivial) {
  std::vector<std::int64_t> r(11, 0);
  r[0] = 1000;
  const LpcCoefficients lpc = avl_idurbin(r, 10);
  EXPECT_EQ(lpc.a[0], 8192);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(lpc.a[static_cast<std::size_t>(i)], 0);
  EXPECT_EQ(lpc.error, 1000);
}

TEST(Formants, LevinsonOfHugeLagsIsDefined) {
  // A degenerate avl_iautcor: the recursion stops as soon as E <= 0, every value stays defined.
  std::vector<std::int64_t> r{5, -4000000000000LL, 4000000000000LL, -4000000000000LL, 1, 1, 1, 1, 1, 1, 1};
  const LpcCoefficients lpc = avl_idurbin(r, 10);
  EXPECT_EQ(lpc.a[0], 8192);
  // Lag 1 is vastly larger than r[0] = 5, so the first step already drives the error below zero,
  // and that value is what comes back.
  EXPECT_LE(lpc.error, 0);
}

TEST(Formants, BandwidthFallsBackToTheParabola) {
  // A peak whose lower -3 edge is missing: the parabola through five bins gives a finite width.
  std::vector<float> e(257, 70.0f);
  for (int b = 0; b < 20; ++b) e[static_cast<std::size_t>(b)] = 90.0f - std::abs(b - 10) * 0.5f;
  for (int b = 20; b < 40; ++b) e[static_cast<std::size_t>(b)] = 85.0f - (b - 20) * 2.0f;
  // The 257 bins span 0 to 4000 Hz, so one bin is 15.625 Hz and the peak at bin 10 lies at 156.25
  // Hz. The upper bound below is half the sample rate.
  const float bw = bandwidth(8000, 256, e, 10 * 15.625f);
  EXPECT_GT(bw, 0.0f);
  EXPECT_LT(bw, 4000.0f);
}

TEST(Formants, CurvefitSolvesExactly) {
  const std::vector<float> x{1, 2, 3, 4, 5};
  std::vector<float> y;
  for (float v : x) y.push_back(2.0f - 3.0f * v + 0.5f * v * v);
  // The last argument is the number of coefficients, returned with the constant first. With three,
  // the parabola comes back as made; with one, the best constant is the mean of y, here -7.5 / 5 =
  // -1.5.
  const auto c = curvefit(x, y, 3);
  EXPECT_NEAR(c[0], 2.0f, 1e-3f);
  EXPECT_NEAR(c[1], -3.0f, 1e-3f);
  EXPECT_NEAR(c[2], 0.5f, 1e-3f);
  EXPECT_NEAR(curvefit(x, y, 1)[0], (y[0] + y[1] + y[2] + y[3] + y[4]) / 5.0f, 1e-3f);
}

// The order of the members matters: they are initialised as declared, and fft is built from trig.
// The context holds pointers to both, so it must not outlive the fixture. Each run makes a new
// context, so nothing carries over between segments.
struct AcousticFixture {
  TrigTable trig = makeTrigTab(256);
  std::vector<float> window = generate_cosine_win(256);
  FloatFft fft = init_dft(trig, 256);
  AcousticResult run(std::span<const std::int16_t> s) {
    AcousticContext ctx;
    ctx.fft = &fft;
    ctx.trig = &trig;
    ctx.cos_window = window;
    return AcouPara(ctx, s, 8000);
  }
};

TEST(AcousticParameters, RowOfAVowel) {
  AcousticFixture f;
  // At 140 Hz the 10th-order envelope resolves all three formants of /a/, so every frame is voiced.
  const auto s = synth::vowel(0.8, 140, synth::kVowelA, 8000);
  const AcousticResult r = f.run(s);
  EXPECT_NEAR(r.row[f0_mean], 140.0f, 4.0f);
  EXPECT_GE(r.row[spectral_tilt], 0.0f);
  EXPECT_LT(r.row[power_mean], 0.0f);
  EXPECT_GT(r.row[power_mean], -40.0f);
  EXPECT_GT(r.row[entropy_mean], 0.0f);
  EXPECT_EQ(r.f0_frames.size(), static_cast<std::size_t>(frame_count(static_cast<int>(s.size()))));
  EXPECT_EQ(r.syllables, 1);
}

TEST(AcousticParameters, OneFrameSegmentStatistics) {
  AcousticFixture f;
  // A second frame would need 512 + 160 = 672 samples.
  const auto s = synth::vowel(600.0 / 8000.0, 200, synth::kVowelA, 8000);  // 600 samples: one frame
  const AcousticResult r = f.run(s);
  ASSERT_EQ(r.f0_frames.size(), 1u);
  // Exact equality holds because the mean of a single value is that value, with no division.
  EXPECT_EQ(r.row[f0_mean], static_cast<float>(r.f0_frames[0]));
  EXPECT_EQ(r.row[f0_sd], 1e-10f);  // one value: 0 only when the mean is 0
}

TEST(AcousticParameters, FullScaleSquareIsDefined) {
  AcousticFixture f;
  const auto s = synth::clipped_square(0.5, 440);
  const AcousticResult r = f.run(s);
  // A clipped input must not leave a NaN or an infinity in any row value, since the models sum
  // over the row.
  for (float v : r.row) EXPECT_TRUE(std::isfinite(v));
  EXPECT_GE(r.row[spectral_tilt], 0.0f);
}

}  // namespace
}  // namespace lumeko::voice
