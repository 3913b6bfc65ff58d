// Float FFT and signal utilities.
#include "voice/float_fft.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

namespace lumeko::voice {

namespace {
constexpr double kTwoPi = 6.28318530716;  // kept as the speech-rate detector was tuned with it

// Radix-2 butterflies over bit-reversed data; sign -1 is the forward (e^-j) direction.
void butterflies(std::span<float> d, const TrigTable& table, int n, int sign) {
  for (int len = 2; len <= n; len <<= 1) {
    const int half = len / 2;
    const int tstep = table.n / len;
    for (int k = 0; k < half; ++k) {
      const std::size_t t = static_cast<std::size_t>(k * tstep) * 2;
      const float wr = table.pairs[t];
      const float wi = sign * table.pairs[t + 1];
      for (int b = 0; b < n; b += len) {
        const std::size_t i = static_cast<std::size_t>(b + k) * 2;
        const std::size_t j = static_cast<std::size_t>(b + k + half) * 2;
        const float tr = wr * d[j] - wi * d[j + 1];
        const float ti = wr * d[j + 1] + wi * d[j];
        d[j] = d[i] - tr;
        d[j + 1] = d[i + 1] - ti;
        d[i] += tr;
        d[i + 1] += ti;
      }
    }
  }
}
}  // namespace

TrigTable makeTrigTab(int n) {
  TrigTable t;
  t.n = n;
  t.pairs.resize(static_cast<std::size_t>(2 * (n + 1)));
  for (int i = 0; i <= n; ++i) {
    const double angle = i * kTwoPi / n;
    t.pairs[static_cast<std::size_t>(2 * i)] = static_cast<float>(std::cos(angle));
    t.pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<float>(std::sin(angle));
  }
  return t;
}

FloatFft init_dft(const TrigTable& table, int n) {
  return FloatFft{&table, n};
}

std::vector<float> generate_cosine_win(int n) {
  std::vector<float> w(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    w[static_cast<std::size_t>(i)] = static_cast<float>(0.5 - 0.5 * std::cos(i * kTwoPi / n));
  return w;
}

void bit_reverse_inplace(std::span<float> data, int n) {
  for (int i = 1, j = 0; i < n; ++i) {
    int bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) {
      std::swap(data[static_cast<std::size_t>(2 * i)], data[static_cast<std::size_t>(2 * j)]);
      std::swap(data[static_cast<std::size_t>(2 * i + 1)], data[static_cast<std::size_t>(2 * j + 1)]);
    }
  }
}

void myfour1minus(std::span<float> data, const TrigTable& table, int n) {
  butterflies(data, table, n, -1);
}
void myfour1plus(std::span<float> data, const TrigTable& table, int n) {
  butterflies(data, table, n, +1);
}

void real_fft_opt(const FloatFft& fft, std::span<float> data, int m) {
  const TrigTable& table = *fft.table;
  const int half = m / 2;
  // Even samples as real parts, odd samples as imaginary parts of M/2 complex values.
  bit_reverse_inplace(data, half);
  myfour1minus(data, table, half);
  // Split step: X[k] = (Z[k] + Z*[N-k]) / 2 - j W^k (Z[k] - Z*[N-k]) / 2, W = e^(-2 pi j / M).
  const float z0r = data[0], z0i = data[1];
  std::array<float, 2> nyquist{z0r - z0i, 0.0f};
  data[0] = z0r + z0i;
  data[1] = 0.0f;
  const int tstride = table.n / m;
  for (int k = 1; k <= half / 2; ++k) {
    const int nk = half - k;
    const std::size_t a = static_cast<std::size_t>(2 * k), b = static_cast<std::size_t>(2 * nk);
    const float ar = data[a], ai = data[a + 1], br = data[b], bi = data[b + 1];
    const float er = 0.5f * (ar + br), ei = 0.5f * (ai - bi);    // even part
    const float orr = 0.5f * (ai + bi), oi = -0.5f * (ar - br);  // odd part: -j (Z[k] - Z*[N-k]) / 2
    const std::size_t tk = static_cast<std::size_t>(k * tstride) * 2;
    const float wr = table.pairs[tk], wi = -table.pairs[tk + 1];
    const float tr = wr * orr - wi * oi, ti = wr * oi + wi * orr;
    data[a] = er + tr;
    data[a + 1] = ei + ti;
    // Bin N-k: the same with conjugated parts and W^(N-k) = -conj(W^k).
    data[b] = er - tr;
    data[b + 1] = -(ei - ti);
  }
  data[static_cast<std::size_t>(2 * half)] = nyquist[0];
  data[static_cast<std::size_t>(2 * half + 1)] = nyquist[1];
}

void real_ifft_opt(const FloatFft& fft, std::span<float> data, int m) {
  const TrigTable& table = *fft.table;
  const int half = m / 2;
  const int tstride = table.n / m;
  // Undo the split: Z[k] = E[k] + j O[k] with E = (X[k] + X*[N-k]) / 2, O = (X[k] - X*[N-k]) W^-k / 2.
  const float x0 = data[0], xn = data[static_cast<std::size_t>(2 * half)];
  data[0] = 0.5f * (x0 + xn);
  data[1] = 0.5f * (x0 - xn);
  for (int k = 1; k <= half / 2; ++k) {
    const int nk = half - k;
    const std::size_t a = static_cast<std::size_t>(2 * k), b = static_cast<std::size_t>(2 * nk);
    const float ar = data[a], ai = data[a + 1], br = data[b], bi = -data[b + 1];
    const float er = 0.5f * (ar + br), ei = 0.5f * (ai + bi);
    const float dr = 0.5f * (ar - br), di = 0.5f * (ai - bi);
    const std::size_t tk = static_cast<std::size_t>(k * tstride) * 2;
    const float wr = table.pairs[tk], wi = table.pairs[tk + 1];  // W^-k
    const float orr = dr * wr - di * wi, oi = dr * wi + di * wr;
    // Z[k] = E + j O ; Z[N-k] = conj(E) + j conj(O)
    data[a] = er - oi;
    data[a + 1] = ei + orr;
    data[b] = er + oi;
    data[b + 1] = -ei + orr;
  }
  bit_reverse_inplace(data, half);
  myfour1plus(data, table, half);
  for (float& v : data.first(static_cast<std::size_t>(m))) v *= 2.0f;  // unscaled: M x the samples
}

void short_to_float(std::span<const std::int16_t> in, std::span<float> out) {
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] = in[i];
}

void apply_window(std::span<float> data, std::span<const float> window) {
  for (std::size_t i = 0; i < data.size() && i < window.size(); ++i) data[i] *= window[i];
}

void calc_mag(std::span<const float> c, std::span<float> mag) {
  for (std::size_t i = 0; i < mag.size() && 2 * i + 1 < c.size(); ++i) {
    mag[i] = std::sqrt(c[2 * i] * c[2 * i] + c[2 * i + 1] * c[2 * i + 1]);
  }
}

void apply_gain(std::span<const float> in, std::span<float> out, float gain) {
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] = in[i] * gain;
}

void overlap_add(std::span<float> data, std::span<const float> add) {
  for (std::size_t i = 0; i < data.size() && i < add.size(); ++i) data[i] += add[i];
}

double calc_max_en(std::span<const float> c, int n) {
  if (n <= 0) return 0.0;
  double best = 0.0;
  for (int i = 0; i < n && static_cast<std::size_t>(2 * i + 1) < c.size(); ++i) {
    const double re = c[static_cast<std::size_t>(2 * i)], im = c[static_cast<std::size_t>(2 * i + 1)];
    best = std::max(best, re * re + im * im);
  }
  return best;
}

double calc_avg_en(std::span<const float> c, int n) {
  if (n <= 0) return 0.0;
  double sum = 0.0;
  for (int i = 0; i < n && static_cast<std::size_t>(2 * i + 1) < c.size(); ++i) {
    const double re = c[static_cast<std::size_t>(2 * i)], im = c[static_cast<std::size_t>(2 * i + 1)];
    sum += re * re + im * im;
  }
  return sum / n;
}

int save_mag(std::span<const float> values, const char* path) {
  std::FILE* f = std::fopen(path, "w");
  if (f == nullptr) return -1;
  for (float v : values) std::fprintf(f, "%lf\n", double{v});
  std::fclose(f);
  return 0;
}

}  // namespace lumeko::voice
