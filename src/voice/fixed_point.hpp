// The 512-point fixed-point FFT, its tables and the integer logarithm (shared by pitch and formants).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace lumeko::voice {

inline constexpr int kFixedFftSize = 512;

struct FixedComplex {
  std::int32_t re = 0;
  std::int32_t im = 0;
};
using FixedFrame = std::array<FixedComplex, kFixedFftSize>;

// Two's-complement wrap of a wide intermediate into the 32-bit integer of the stored format. Defined
// (modular) conversion, so the wrap that the pitch power bins and the spectral features were fitted with
// stays, without undefined signed overflow.
constexpr std::int32_t wrap32(std::int64_t v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// The swap list of the bit-reversal step: every pair i < rev9(i).
using BitReversalSwaps = std::array<std::pair<std::uint16_t, std::uint16_t>, 240>;
BitReversalSwaps gen_fft_tbl();

struct FixedTables {
  std::array<std::int32_t, 512> win{};      // round(32768 (0.5 - 0.5 cos(2 pi n / 512)))
  std::array<std::int32_t, 640> cs{};       // round(16384 cos(2 pi k / 512)); cs[k + 128] = -sin
  std::array<std::int16_t, 32> log_tbl0{};  // 301 e, by octave e
  std::array<std::int16_t, 32> log_tbl1{};  // round(1000 log10(1 + m / 32)), by mantissa m
  BitReversalSwaps bitrev_swaps{};          // gen_fft_tbl
};

// Immutable tables, made once.
const FixedTables& fixed_tables();

// int_fft: radix-2 decimation in frequency, in place, then the bit-reversal swaps.
void int_fft(std::span<FixedComplex, kFixedFftSize> data);

// intlog: about 1000 log10(x); 0 for 0; negative x (a wrapped power) reads as e = 31.
std::int16_t intlog(std::int32_t x);

}  // namespace lumeko::voice
