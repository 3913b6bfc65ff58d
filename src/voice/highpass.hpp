// The two high-pass sections, amplitude normalisation and channel (de)interleaving.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace lumeko::voice {

struct BiquadCoefficients {
  std::array<float, 3> numerator;    // a0, a1, a2
  std::array<float, 3> denominator;  // 1, d1, d2
};

inline constexpr BiquadCoefficients kHighPass1{
    {0.8989201188087463f, -1.7978402376174927f, 0.8989201188087463f},
    {1.0f, -1.7915877103805542f, 0.8040928244590759f}};
inline constexpr BiquadCoefficients kHighPass2{
    {0.9536398649215698f, -1.9072797298431396f, 0.9536398649215698f},
    {1.0f, -1.9006465673446655f, 0.9139129519462585f}};

struct BiquadState {
  float w1 = 0.0f;
  float w2 = 0.0f;
};

// biquad_new: direct form II in float, output clamped to 16 bits and truncated; in and out may alias.
void biquad_new(std::span<const std::int16_t> in, std::span<std::int16_t> out, BiquadState& state,
                const BiquadCoefficients& c);

// normalize_amp: scale by 32512 / peak when the peak is above 32,512.
void normalize_amp(std::span<std::int16_t> samples);

// uninterleave: two interleaved channels into two arrays of n; interleave_float: the reverse (no caller).
void uninterleave(std::span<const std::int16_t> interleaved, std::span<std::int16_t> ch1,
                  std::span<std::int16_t> ch2);
void interleave_float(std::span<const float> ch1, std::span<const float> ch2, std::span<float> interleaved);

}  // namespace lumeko::voice
