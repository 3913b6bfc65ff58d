// LPC formants and bandwidths in fixed point, and the segment's formant statistics.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "voice/segment_record.hpp"

namespace lumeko::voice {

inline constexpr int kEnvelopeBins = 257;  // E[0..256], rate / 512 Hz apart
using Envelope = std::array<float, kEnvelopeBins>;

struct LpcCoefficients {
  static constexpr int kMaxOrder = 33;
  int order = 0;
  std::array<std::int32_t, kMaxOrder + 1> a{};  // Q13, a[0] = 8192
  std::array<std::int32_t, kMaxOrder + 1> k{};  // reflection coefficients k[1..p], Q13
  std::int64_t error = 0;
};

struct Parabola {
  float c0 = 0.0f, c1 = 0.0f, c2 = 0.0f;  // c0 + c1 x + c2 x^2
};

struct FrameFormants {
  std::vector<float> peaks;          // peak frequencies in rising order
  std::array<float, 3> bandwidth{};  // B1..B3, 0 with fewer than three peaks
};

// i_diff_1: first difference against the previous sample kept across frames (diff_prev).
void i_diff_1(std::span<const std::int16_t> in, std::span<std::int32_t> out, std::int32_t& diff_prev);
// avl_ihamming: Q14 Hamming window with rounding away from zero.
void avl_ihamming(std::span<const std::int32_t> in, std::span<std::int32_t> out);
// avl_iautcor: r[i] = sum ((x[n] x[n + i]) >> 5), i = 0..order.
void avl_iautcor(std::span<const std::int32_t> x, int order, std::span<std::int64_t> r);
// avl_idurbin: Levinson-Durbin in Q13.
LpcCoefficients avl_idurbin(std::span<const std::int64_t> r, int order);
// Steps 6-7 of avlx_i_getformant2: the envelope of the inverse filter, 70 - 5 ln(P / Pmax + 0.001).
Envelope lpc_envelope(const LpcCoefficients& lpc);
// peakPick over N bins of E.
std::vector<float> peakPick(int rate, int n_bins, std::span<const float> envelope);
// bandwidth: -3 edges by interpolation, or by a least-squares parabola.
float bandwidth(int rate, int n_bins, std::span<const float> envelope, float frequency);

// curvefit by Cramer's rule (m = 1 to 3 coefficients); poly; findx; intcep.
std::array<float, 3> curvefit(std::span<const float> x, std::span<const float> y, int m);
double poly(const Parabola& p, double x);
float findx(const Parabola& p, float step, float x, float target);
float intcep(float x1, float y1, float x2, float y2, float target);
// peak: a hill-climbing search that nothing calls.
int peak(std::span<const float> values, int start_bin, int target_bin);

// avlx_i_getformant2: one frame of 512 samples.
FrameFormants avlx_i_getformant2(std::span<const std::int16_t> frame, int rate, int order,
                                 std::int32_t& diff_prev);

// _get_formant: all frames of the segment into the record (F and B only for frames with three peaks).
void _get_formant(sound_memb& record);
// _get_stat, _get_formant_norm (with melscale), _get_bandwidth.
void _get_stat(sound_memb& record);
double melscale(double f);
void _get_formant_norm(sound_memb& record);
void _get_bandwidth(sound_memb& record);

}  // namespace lumeko::voice
