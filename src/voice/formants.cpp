// LPC formants and bandwidths.
#include "voice/formants.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "voice/fixed_point.hpp"
#include "voice/statistics.hpp"

namespace lumeko::voice {

namespace {

struct HammingTable {
  std::array<std::int32_t, kFrameLength> w{};
  HammingTable() {
    // The angle step and the product i x step are single precision: the models were fitted to formants
    // from exactly this table.
    const auto step = static_cast<float>(2.0 * std::numbers::pi / kFrameLength);
    for (int i = 0; i < kFrameLength; ++i) {
      const float angle = static_cast<float>(i) * step;
      w[static_cast<std::size_t>(i)] =
          static_cast<std::int32_t>(16384.0 * (0.54 - 0.46 * std::cos(double{angle})) + 0.5);
    }
  }
};

const HammingTable& hamming_table() {
  static const HammingTable table;
  return table;
}

// Bounds an intermediate so that a following 64-bit product cannot overflow. Frames that keep the
// recursion going never come near these bounds; a frame that does has E <= 0 after that step either way.
constexpr std::int64_t bounded(std::int64_t v, std::int64_t limit) {
  return std::clamp(v, -limit, limit);
}

double determinant(std::array<std::array<double, 3>, 3> m, int n) {
  double det = 1.0;
  for (int col = 0; col < n; ++col) {
    if (m[col][col] == 0.0) {
      int swap = -1;
      for (int r = col + 1; r < n; ++r) {
        if (m[r][col] != 0.0) {
          swap = r;
          break;
        }
      }
      if (swap < 0) return 0.0;
      std::swap(m[col], m[swap]);
      det = -det;
    }
    det *= m[col][col];
    for (int r = col + 1; r < n; ++r) {
      const double f = m[r][col] / m[col][col];
      for (int c = col; c < n; ++c) m[r][c] -= f * m[col][c];
    }
  }
  return det;
}

}  // namespace

void i_diff_1(std::span<const std::int16_t> in, std::span<std::int32_t> out, std::int32_t& diff_prev) {
  for (std::size_t n = 0; n < in.size(); ++n) {
    out[n] = in[n] - diff_prev;
    diff_prev = in[n];
  }
}

void avl_ihamming(std::span<const std::int32_t> in, std::span<std::int32_t> out) {
  const auto& w = hamming_table().w;
  for (std::size_t i = 0; i < in.size() && i < w.size(); ++i) {
    const std::int64_t p = std::int64_t{w[i]} * in[i];
    out[i] = wrap32(p >= 0 ? (p + 8192) >> 14 : (p - 8192) >> 14);
  }
}

void avl_iautcor(std::span<const std::int32_t> x, int order, std::span<std::int64_t> r) {
  const auto n = static_cast<int>(x.size());
  for (int i = 0; i <= order; ++i) {
    std::int64_t sum = 0;
    for (int k = 0; k + i < n; ++k)
      sum += (std::int64_t{x[static_cast<std::size_t>(k)]} * x[static_cast<std::size_t>(k + i)]) >> 5;
    r[static_cast<std::size_t>(i)] = sum;
  }
}

LpcCoefficients avl_idurbin(std::span<const std::int64_t> r_in, int order) {
  LpcCoefficients lpc;
  lpc.order = order;
  // 1. Normalise r[0] to at most 131,071 and shift the other lags alike.
  std::array<std::int64_t, LpcCoefficients::kMaxOrder + 1> r{};
  int shift = 0;
  std::int64_t r0 = r_in[0];
  while (r0 > 131071) {
    r0 >>= 1;
    ++shift;
  }
  r[0] = r0;
  for (int i = 1; i <= order; ++i)
    r[static_cast<std::size_t>(i)] = r_in[static_cast<std::size_t>(i)] >> shift;

  // E - ((E x ((k x k) >> 13)) >> 13), with the factor bounded (see `bounded`).
  auto shrink = [](std::int64_t e, std::int64_t k) {
    const std::int64_t q = bounded((k * k) >> 13, std::int64_t{1} << 40);
    return e - ((e * q) >> 13);
  };

  // 2. First step.
  std::int64_t e = r[0] == 0 ? 1 : r[0];
  auto& a = lpc.a;
  a[0] = 8192;
  const std::int32_t k1 = wrap32((bounded(r[1], std::int64_t{1} << 40) * 8192) / e);
  lpc.k[1] = k1;
  a[1] = wrap32(-std::int64_t{k1});
  e = shrink(e, k1);

  // 3. Steps 2..p, stopping after any step that leaves E <= 0.
  for (int i = 2; i <= order; ++i) {
    if (e <= 0) break;
    std::int64_t c = r[static_cast<std::size_t>(i)];
    for (int j = 1; j < i; ++j)
      c += (r[static_cast<std::size_t>(i - j)] * a[static_cast<std::size_t>(j)]) >> 13;
    const std::int32_t ki = wrap32((bounded(c, std::int64_t{1} << 40) * 8192) / e);
    const auto old = a;
    for (int j = 1; j < i; ++j) {
      a[static_cast<std::size_t>(j)] =
          wrap32(std::int64_t{old[static_cast<std::size_t>(j)]} -
                 ((std::int64_t{ki} * old[static_cast<std::size_t>(i - j)]) >> 13));
    }
    a[static_cast<std::size_t>(i)] = wrap32(-std::int64_t{ki});
    lpc.k[static_cast<std::size_t>(i)] = ki;
    e = shrink(e, ki);
  }
  lpc.error = e;
  return lpc;
}

Envelope lpc_envelope(const LpcCoefficients& lpc) {
  FixedFrame fft_work{};
  for (int j = 0; j <= lpc.order; ++j)
    fft_work[static_cast<std::size_t>(j)].re = lpc.a[static_cast<std::size_t>(j)];
  int_fft(fft_work);
  std::array<float, kEnvelopeBins> power{};
  float pmax = 0.0f;
  constexpr float kScale = 1.0f / 16384.0f;
  for (int j = 0; j < kEnvelopeBins; ++j) {
    const auto re = static_cast<float>(fft_work[static_cast<std::size_t>(j)].re);
    const auto im = static_cast<float>(fft_work[static_cast<std::size_t>(j)].im);
    power[static_cast<std::size_t>(j)] = (re * re + im * im) * kScale;
    pmax = std::max(pmax, power[static_cast<std::size_t>(j)]);
  }
  Envelope env{};
  for (int j = 0; j < kEnvelopeBins; ++j) {
    const float p = power[static_cast<std::size_t>(j)];
    if (p == 0.0f) continue;
    const double level = -5.0 * std::log(double{p / pmax} + 0.001);
    env[static_cast<std::size_t>(j)] = static_cast<float>(70.0 + std::max(level, -70.0));
  }
  return env;
}

std::vector<float> peakPick(int rate, int n_bins, std::span<const float> e) {
  std::vector<float> peaks;
  if (n_bins <= 8) return peaks;
  std::vector<int> sign(static_cast<std::size_t>(n_bins), -1);
  for (int k = 4; k <= n_bins - 5; ++k) {
    const auto at = [&](int i) { return e[static_cast<std::size_t>(i)]; };
    const float s = (at(k + 1) - at(k - 1)) + 2 * (at(k + 2) - at(k - 2)) + 3 * (at(k + 3) - at(k - 3)) +
                    4 * (at(k + 4) - at(k - 4));
    sign[static_cast<std::size_t>(k)] = s > 0 ? 1 : -1;
  }
  for (int k = 4; k < n_bins - 5; ++k) {
    if (sign[static_cast<std::size_t>(k)] != 1 || sign[static_cast<std::size_t>(k + 1)] != -1) continue;
    int bin = k - 4;
    for (int b = k - 3; b <= k + 4; ++b) {
      if (e[static_cast<std::size_t>(b)] > e[static_cast<std::size_t>(bin)]) bin = b;
    }
    peaks.push_back(static_cast<float>(bin * rate) / static_cast<float>(2 * n_bins));
  }
  return peaks;
}

float intcep(float x1, float y1, float x2, float y2, float target) {
  if (y2 == y1) return x1;
  return x1 + (target - y1) * (x2 - x1) / (y2 - y1);
}

double poly(const Parabola& p, double x) {
  return p.c0 + p.c1 * x + p.c2 * x * x;
}

float findx(const Parabola& p, float step, float x, float target) {
  while (x > 0.0f) {
    if (x >= 4000.0f) return 4000.0f;
    if (std::fabs(step) < 0.01f) return x;
    const double before = target - poly(p, x);
    if (std::fabs(before) < 0.01) return x;
    x += step;
    const double after = target - poly(p, x);
    if (std::fabs(after) < 0.01) return x;
    if ((before > 0 && after <= 0) || (before <= 0 && after > 0)) step = -step / 2;
  }
  return 0.0f;
}

std::array<float, 3> curvefit(std::span<const float> x, std::span<const float> y, int m) {
  std::array<float, 3> coef{};
  m = std::clamp(m, 1, 3);
  std::array<std::array<double, 3>, 3> a{};
  std::array<double, 3> b{};
  for (std::size_t n = 0; n < x.size() && n < y.size(); ++n) {
    std::array<double, 5> pw{1.0, x[n], double{x[n]} * x[n], 0.0, 0.0};
    pw[3] = pw[2] * x[n];
    pw[4] = pw[3] * x[n];
    for (int i = 0; i < m; ++i) {
      b[static_cast<std::size_t>(i)] += y[n] * pw[static_cast<std::size_t>(i)];
      for (int j = 0; j < m; ++j)
        a[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] += pw[static_cast<std::size_t>(i + j)];
    }
  }
  const double det = determinant(a, m);
  if (det == 0.0) return coef;
  for (int c = 0; c < m; ++c) {
    auto replaced = a;
    for (int r = 0; r < m; ++r)
      replaced[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = b[static_cast<std::size_t>(r)];
    coef[static_cast<std::size_t>(c)] = static_cast<float>(determinant(replaced, m) / det);
  }
  return coef;
}

float bandwidth(int rate, int n_bins, std::span<const float> e, float frequency) {
  const float half_rate = static_cast<float>(rate) / 2.0f;
  const auto f = [&](int b) { return half_rate * static_cast<float>(b) / static_cast<float>(n_bins); };
  const auto c = static_cast<int>(frequency / half_rate * static_cast<float>(n_bins));
  if (c < 0 || c >= n_bins) return 0.0f;
  const auto at = [&](int i) { return e[static_cast<std::size_t>(i)]; };
  const float level = at(c) - 3.0f;

  bool up_found = false, down_found = false;
  float fu = 0.0f, fl = 0.0f;
  for (int j = c + 1; j < n_bins; ++j) {
    if (at(j) <= level) {
      fu = intcep(f(j - 1), at(j - 1), f(j), at(j), level);
      up_found = true;
      break;
    }
  }
  if (up_found && c > 0) {
    for (int j = c - 1; j >= 0; --j) {
      if (at(j) <= level) {
        fl = intcep(f(j), at(j), f(j + 1), at(j + 1), level);
        down_found = true;
        break;
      }
    }
  }
  if (up_found && down_found) return fu - fl;
  if (c > 2 && c < n_bins - 2) {
    std::array<float, 5> xs{}, ys{};
    for (int i = 0; i < 5; ++i) {
      xs[static_cast<std::size_t>(i)] = f(c - 2 + i);
      ys[static_cast<std::size_t>(i)] = at(c - 2 + i);
    }
    const auto k = curvefit(xs, ys, 3);
    const Parabola p{k[0], k[1], k[2]};
    if (p.c2 > 0.0f) return 0.0f;
    const float step = half_rate / static_cast<float>(n_bins);
    const float u = findx(p, step, f(c - 2), level);
    const float l = findx(p, -step, f(c + 2), level);
    return std::fabs(u - l);
  }
  return 0.0f;
}

int peak(std::span<const float> v, int start_bin, int target_bin) {
  const auto n = static_cast<int>(v.size());
  int k = start_bin;
  for (;;) {
    if (k < 2 || k >= n - 2) return -2;
    if (std::abs(k - target_bin) > 10) return -1;
    const float here = v[static_cast<std::size_t>(k)];
    const float up = v[static_cast<std::size_t>(k + 1)];
    const float down = v[static_cast<std::size_t>(k - 1)];
    if (here > up && here > down) return k;
    if (here <= up) {
      ++k;
    } else {
      --k;  // above the upper neighbour but not above the lower one
    }
  }
}

FrameFormants avlx_i_getformant2(std::span<const std::int16_t> frame, int rate, int order,
                                 std::int32_t& diff_prev) {
  FrameFormants out;
  if (static_cast<int>(frame.size()) > kFixedFftSize) return out;  // FFT size below the frame length
  std::array<std::int32_t, kFixedFftSize> diff{}, windowed{};
  i_diff_1(frame, diff, diff_prev);
  avl_ihamming(std::span(diff).first(frame.size()), windowed);
  std::array<std::int64_t, LpcCoefficients::kMaxOrder + 1> r{};
  avl_iautcor(std::span(windowed).first(frame.size()), order, r);
  const LpcCoefficients lpc = avl_idurbin(r, order);
  const Envelope env = lpc_envelope(lpc);
  out.peaks = peakPick(rate, 256, env);
  if (out.peaks.size() >= 3) {
    for (std::size_t i = 0; i < 3; ++i) out.bandwidth[i] = bandwidth(rate, 256, env, out.peaks[i]);
  }
  return out;
}

void _get_formant(sound_memb& rec) {
  std::int32_t diff_prev = 0;
  int order = rec.rate / 1000 + 2;
  if (order > 33) order = 32;
  for (int i = 0; i < rec.n_frames; ++i) {
    const auto frame = rec.samples.subspan(static_cast<std::size_t>(i) * kFrameShift, kFrameLength);
    const FrameFormants ff = avlx_i_getformant2(frame, rec.rate, order, diff_prev);
    const auto fi = static_cast<std::size_t>(i);
    rec.peaks[fi] = static_cast<int>(ff.peaks.size());
    if (ff.peaks.size() > 2) {
      rec.f1[fi] = ff.peaks[0];
      rec.f2[fi] = ff.peaks[1];
      rec.f3[fi] = ff.peaks[2];
      rec.b1[fi] = ff.bandwidth[0];
      rec.b2[fi] = ff.bandwidth[1];
      rec.b3[fi] = ff.bandwidth[2];
    }
  }
}

namespace {
void mark_voiced(sound_memb& rec) {
  for (std::size_t i = 0; i < rec.voiced.size(); ++i)
    rec.voiced[i] = (rec.f0[i] > 0.0f && rec.peaks[i] > 2) ? 1 : 0;
}
}  // namespace

void _get_stat(sound_memb& rec) {
  const MeanSd f0 = get_stat_aug(rec.f0, rec.voiced);
  rec.row[f0_mean] = f0.mean;
  rec.row[f0_sd] = f0.sd;
  mark_voiced(rec);
  const std::array<const std::vector<float>*, 3> formants{&rec.f1, &rec.f2, &rec.f3};
  for (int i = 0; i < 3; ++i) {
    const MeanSd s = get_stat_aug_pos(*formants[static_cast<std::size_t>(i)], rec.voiced, true);
    rec.row[static_cast<std::size_t>(f1_mean + i)] = s.mean;
    rec.row[static_cast<std::size_t>(f1_sd + i)] = s.sd;
  }
}

double melscale(double f) {
  return 1442.6950408889634 * std::log(f / 1000.0 + 1.0);
}

void _get_formant_norm(sound_memb& rec) {
  const double m1 = melscale(rec.row[f1_mean]);
  const double m2 = melscale(rec.row[f2_mean]);
  const double m3 = melscale(rec.row[f3_mean]);
  rec.row[formant_norm] = static_cast<float>(std::sqrt(m1 * m1 + m2 * m2 + m3 * m3));
}

void _get_bandwidth(sound_memb& rec) {
  mark_voiced(rec);
  rec.row[b1_mean] = cal_mean_aug_pos(rec.b1, rec.voiced, true);
  rec.row[b2_mean] = cal_mean_aug_pos(rec.b2, rec.voiced, true);
  rec.row[b3_mean] = cal_mean_aug_pos(rec.b3, rec.voiced, true);
}

}  // namespace lumeko::voice
