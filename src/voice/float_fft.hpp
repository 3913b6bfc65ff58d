// The single-precision FFT of the speech-rate detector and the vector utilities.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lumeko::voice {

// Trig table for N points: N + 1 (cos, sin) pairs of angle i x 6.28318530716 / N.
struct TrigTable {
  int n = 0;
  std::vector<float> pairs;  // 2 (n + 1) floats
};

// makeTrigTab.
TrigTable makeTrigTab(int n);

// The FFT handle (init_dft): a view of the trig table. delete_dft has nothing to release.
struct FloatFft {
  const TrigTable* table = nullptr;
  int n = 0;
};
FloatFft init_dft(const TrigTable& table, int n);
inline void delete_dft(FloatFft& fft) {
  fft = FloatFft{};
}

// generate_cosine_win: the periodic Hann window 0.5 - 0.5 cos(i x 6.28318530716 / N).
std::vector<float> generate_cosine_win(int n);

// bit_reverse_inplace over n interleaved complex values.
void bit_reverse_inplace(std::span<float> data, int n);
// myfour1minus / myfour1plus: in-place complex FFT of n points (n <= table.n, after bit reversal); a
// stage of length len reads the table with the stride table.n / len, which gives its angles 2 pi k / len.
void myfour1minus(std::span<float> data, const TrigTable& table, int n);
void myfour1plus(std::span<float> data, const TrigTable& table, int n);

// real_fft_opt: forward transform of M real samples in place (M + 2 floats of room); bins 0..M/2 as
// complex pairs, unnormalised. real_ifft_opt: the matching inverse, unscaled.
void real_fft_opt(const FloatFft& fft, std::span<float> data, int m);
void real_ifft_opt(const FloatFft& fft, std::span<float> data, int m);

void short_to_float(std::span<const std::int16_t> in, std::span<float> out);
void apply_window(std::span<float> data, std::span<const float> window);
void calc_mag(std::span<const float> complex_data, std::span<float> magnitudes);
void apply_gain(std::span<const float> in, std::span<float> out, float gain);
void overlap_add(std::span<float> data, std::span<const float> add);
double calc_max_en(std::span<const float> complex_data, int n);
double calc_avg_en(std::span<const float> complex_data, int n);
// save_mag: each value as "%lf\n"; -1 if the file cannot be opened, else 0.
int save_mag(std::span<const float> values, const char* path);

}  // namespace lumeko::voice
