// Fixed-point FFT and integer logarithm.
#include "voice/fixed_point.hpp"

#include <bit>
#include <cmath>
#include <numbers>

namespace lumeko::voice {

namespace {

unsigned reverse9(unsigned i) {
  unsigned r = 0;
  for (int b = 0; b < 9; ++b) r |= ((i >> b) & 1u) << (8 - b);
  return r;
}

FixedTables make_tables() {
  FixedTables t;
  const double pi = std::numbers::pi;
  for (int n = 0; n < 512; ++n) {
    t.win[n] = static_cast<std::int32_t>(std::lround(32768.0 * (0.5 - 0.5 * std::cos(2.0 * pi * n / 512.0))));
  }
  for (int k = 0; k < 640; ++k) {
    t.cs[k] = static_cast<std::int32_t>(std::lround(16384.0 * std::cos(2.0 * pi * k / 512.0)));
  }
  for (int i = 0; i < 32; ++i) {
    t.log_tbl0[i] = static_cast<std::int16_t>(301 * i);
    t.log_tbl1[i] = static_cast<std::int16_t>(std::lround(1000.0 * std::log10(1.0 + i / 32.0)));
  }
  t.bitrev_swaps = gen_fft_tbl();
  return t;
}

}  // namespace

BitReversalSwaps gen_fft_tbl() {
  BitReversalSwaps swaps{};
  std::size_t s = 0;
  for (unsigned i = 0; i < 512; ++i) {
    const unsigned r = reverse9(i);
    if (i < r) swaps[s++] = {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(r)};
  }
  return swaps;
}

const FixedTables& fixed_tables() {
  static const FixedTables tables = make_tables();
  return tables;
}

void int_fft(std::span<FixedComplex, kFixedFftSize> a) {
  const auto& tables = fixed_tables();
  const auto& cs = tables.cs;
  for (int half = 256; half >= 1; half >>= 1) {
    const int twiddle_step = 256 / half;
    for (int k = 0; k < half; ++k) {
      const int t = k * twiddle_step;
      const std::int64_t c = cs[t];
      const std::int64_t s = cs[t + 128];
      for (int block = 0; block < kFixedFftSize; block += 2 * half) {
        FixedComplex& x = a[block + k];
        FixedComplex& y = a[block + k + half];
        const std::int64_t d_re = std::int64_t{x.re} - y.re;
        const std::int64_t d_im = std::int64_t{x.im} - y.im;
        x.re = wrap32(std::int64_t{x.re} + y.re);
        x.im = wrap32(std::int64_t{x.im} + y.im);
        if (t == 0) {
          // The twiddle (16384, 0): the product and the division cancel exactly.
          y.re = wrap32(d_re);
          y.im = wrap32(d_im);
        } else {
          // Products in 64 bits: the 32-bit ones of a loud frame would overflow; where they do not, the
          // result is the same.
          y.re = wrap32((d_re * c + d_im * s) / 16384);
          y.im = wrap32((d_im * c - d_re * s) / 16384);
        }
      }
    }
  }
  for (const auto& [i, j] : tables.bitrev_swaps) std::swap(a[i], a[j]);
}

std::int16_t intlog(std::int32_t x) {
  if (x == 0) return 0;
  const auto& t = fixed_tables();
  int e = 0;
  unsigned m = 0;
  if (x > 0) {
    const auto u = static_cast<std::uint32_t>(x);
    e = 31 - std::countl_zero(u);
    m = (e >= 5 ? (u >> (e - 5)) : (u << (5 - e))) & 31u;
  } else {
    e = 31;
    m = static_cast<unsigned>(x >> 26) & 31u;  // arithmetic shift of the wrapped value
  }
  return static_cast<std::int16_t>(t.log_tbl1[m] + t.log_tbl0[e]);
}

}  // namespace lumeko::voice
