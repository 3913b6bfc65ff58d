// Pitch extraction by fixed-point cepstrum, the F0 contour and the F0 base.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "voice/segment_record.hpp"

namespace lumeko::voice {

inline constexpr int kPitchCandidates = 81;  // quefrencies 20..100 at 8000 Hz: 400 Hz down to 80 Hz
inline constexpr int kFirstQuefrency = 20;

// The dynamic-programming tracker: running scores of the 81 candidates. Scores accumulate without
// decay over a segment (64-bit, so a long loud segment cannot overflow them).
struct PitchTracker {
  std::array<std::int64_t, kPitchCandidates> scores{};
  void clear() { scores.fill(0); }
  // One step: new[k] = value[k] + the best previous score of candidates k-8..k+5 (outside count as 0).
  // Returns the index of the best new score (the first on ties).
  int step(std::span<const std::int32_t, kPitchCandidates> values);
};

// The square of a bin's component as a 32-bit integer product: taken in unsigned arithmetic, so a
// component above 46340 in magnitude wraps modulo 2^32 (defined) instead of overflowing, and is then
// read back as signed. The tension and spectral models were fitted on squares that wrap this way, so
// the wrap is kept on purpose.
constexpr std::int32_t wrapped_square32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return static_cast<std::int32_t>(u * u);
}

// The power spectrum bin of the pitch path: (re^2 >> 14) + (im^2 >> 14), every step in 32 bits. Each
// square wraps as above, its shift is arithmetic (a wrapped square stays negative), and the sum wraps
// too, so a loud bin may come out negative; intlog and the spectral features expect that.
constexpr std::int32_t pitch_power_bin(std::int32_t re, std::int32_t im) {
  const auto re2 = static_cast<std::uint32_t>(wrapped_square32(re) >> 14);
  const auto im2 = static_cast<std::uint32_t>(wrapped_square32(im) >> 14);
  return static_cast<std::int32_t>(re2 + im2);
}

// pitch_tracking: mode -99 clears the tracker and returns 0; any other mode runs one step and returns
// the index of the best candidate.
int pitch_tracking(int mode, PitchTracker& tracker, std::span<const std::int32_t, kPitchCandidates> values);

// pitchext0: one 512-sample frame; stores its power spectrum and returns its F0 in Hz (80 to 400).
std::int16_t pitchext0(std::span<const std::int16_t, kFrameLength> frame, PitchTracker& tracker,
                       SpectraStore& spectra);

// avl_pitchextract2_i: resets the extractor (spectra count 0, tracker cleared) and returns the F0 of
// every frame of the segment (frame i covers samples 160 i .. 160 i + 511).
std::vector<std::int16_t> avl_pitchextract2_i(std::span<const std::int16_t> samples, SpectraStore& spectra);

// The sample feeder of the extractor: a 512-sample frame filled sample by sample, advancing by 160.
struct PitchFeeder {
  std::array<std::int16_t, kFrameLength> pitch_frame{};
  int fill = 0;
  PitchTracker pitch_track;  // the tracker's running scores
};
inline constexpr int kPitchReset = -99;
// pitchext_1: feeds n samples and writes the F0 of every completed frame to `out` (as far as it holds);
// returns the number written. n = -99 resets the feeder and the tracker instead.
int pitchext_1(PitchFeeder& feeder, int n, std::span<const std::int16_t> samples, std::span<std::int16_t> out,
               SpectraStore& spectra);

// _get_pitch: fills the record's per-frame F0 and voiced flags.
void _get_pitch(sound_memb& record, SpectraStore& spectra);

// update_hist: counts a value into the 501-bin F0 histogram (above 500 into bin 500, negative into 0).
void update_hist(std::span<int, 501> hist, int value);
// calc_F0base: the first bin of the 501-bin F0 histogram at which the running share exceeds 5 %.
int calc_F0base(std::span<const std::int16_t> f0_contour);

// nint: the nearest integer, halves away from zero (no caller).
inline int nint(float x) {
  return static_cast<int>(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

}  // namespace lumeko::voice
