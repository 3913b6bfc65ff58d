// High-pass filtering and normalisation of a window.
#include "voice/highpass.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lumeko::voice {

void biquad_new(std::span<const std::int16_t> in, std::span<std::int16_t> out, BiquadState& state,
                const BiquadCoefficients& c) {
  const float a0 = c.numerator[0], a1 = c.numerator[1], a2 = c.numerator[2];
  const float d1 = c.denominator[1], d2 = c.denominator[2];
  // A delay line below this is flushed to zero. That changes no output: such a value is lost in rounding
  // against any non-zero 16-bit input and truncates to 0 on its own. It lets the zeros that pad a window
  // pass without arithmetic (and without denormals).
  constexpr float kNegligible = 1e-30f;
  float w1 = state.w1, w2 = state.w2;
  const std::size_t n = std::min(in.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (in[i] == 0 && w1 == 0.0f && w2 == 0.0f) {
      const auto zeros_end =
          std::find_if(in.begin() + static_cast<std::ptrdiff_t>(i),
                       in.begin() + static_cast<std::ptrdiff_t>(n), [](std::int16_t x) { return x != 0; });
      const auto next = static_cast<std::size_t>(zeros_end - in.begin());
      std::fill(out.begin() + static_cast<std::ptrdiff_t>(i), out.begin() + static_cast<std::ptrdiff_t>(next),
                std::int16_t{0});
      i = next - 1;
      continue;
    }
    float w = static_cast<float>(in[i]) - d1 * w1 - d2 * w2;
    const float y = a0 * w + a1 * w1 + a2 * w2;
    out[i] = static_cast<std::int16_t>(std::clamp(y, -32768.0f, 32767.0f));
    if (std::fabs(w) < kNegligible) w = 0.0f;
    w2 = w1;
    w1 = w;
  }
  state.w1 = w1;
  state.w2 = w2;
}

void normalize_amp(std::span<std::int16_t> samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
  if (peak <= 32512) return;
  const float gain = 32512.0f / static_cast<float>(peak);
  for (std::int16_t& s : samples) s = static_cast<std::int16_t>(static_cast<float>(s) * gain);
}

void uninterleave(std::span<const std::int16_t> interleaved, std::span<std::int16_t> ch1,
                  std::span<std::int16_t> ch2) {
  for (std::size_t i = 0; i < ch1.size() && i < ch2.size() && 2 * i + 1 < interleaved.size(); ++i) {
    ch1[i] = interleaved[2 * i];
    ch2[i] = interleaved[2 * i + 1];
  }
}

void interleave_float(std::span<const float> ch1, std::span<const float> ch2, std::span<float> interleaved) {
  for (std::size_t i = 0; i < ch1.size() && i < ch2.size() && 2 * i + 1 < interleaved.size(); ++i) {
    interleaved[2 * i] = ch1[i];
    interleaved[2 * i + 1] = ch2[i];
  }
}

}  // namespace lumeko::voice
