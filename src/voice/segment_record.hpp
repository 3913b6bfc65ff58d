// The segment working record (sound_memb) and the 22-value parameter row.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace lumeko::voice {

// Indices of the parameter row (the stored format).
enum RowIndex : int {
  f0_mean = 0,
  f1_mean,
  f2_mean,
  f3_mean,
  f0_sd,
  f1_sd,
  f2_sd,
  f3_sd,
  formant_norm,
  spectral_tilt,
  power_mean,
  speech_rate,
  b1_mean,
  b2_mean,
  b3_mean,
  band1_level,
  band2_level,
  band3_level,
  band4_level,
  band5_level,
  entropy_mean,
  entropy_sd,
  kRowSize
};
using ParameterRow = std::array<float, kRowSize>;

inline constexpr int kFrameShift = 160;  // 20 ms hop of the pitch and formant frames
inline constexpr int kFrameLength = 512;
inline constexpr int kSpectrumBins = 256;  // bins 0..255 of the pitch frames' power spectra are used

constexpr int frame_count(int samples) {
  return samples < kFrameLength ? 0 : (samples - kFrameLength) / kFrameShift + 1;
}

// Power spectra (bins 0..255) of the pitch frames of one segment, kept for the spectral features.
// The store holds 3000 spectra and wraps to index 0 beyond that, by design:
// the spectral features of a very long segment stay as they were fitted.
struct SpectraStore {
  static constexpr int kCapacity = 3000;
  std::vector<std::int32_t> bins;  // count x 256
  int count = 0;

  void push(std::span<const std::int32_t> spectrum);
  std::span<const std::int32_t> spectrum(int j) const {
    return std::span(bins).subspan(static_cast<std::size_t>(j) * kSpectrumBins, kSpectrumBins);
  }
};

struct sound_memb {
  std::span<const std::int16_t> samples;  // the high-pass filtered samples of the segment
  int rate = 8000;
  int shift = kFrameShift;
  int frame_len = kFrameLength;
  int fft_len = kFrameLength;
  int n_frames = 0;
  ParameterRow row{};
  std::vector<int> peaks, voiced;
  std::vector<float> f0, f1, f2, f3, b1, b2, b3;
  std::vector<float> power_db, rms, entropy;
  float mean_power_db = 0.0f;
  float rms_threshold = 0.0f;
  std::vector<int> frame_used;
  std::vector<float> avg_spectrum;  // 512 values, the first 256 used
  std::vector<float> window;        // the Hann window of the frame FFT, made once a record
  std::vector<float> fft_buffer;    // its complex work buffer
};

// _prepare_sound_memb: the record for L samples (L > 512) at the given rate.
void _prepare_sound_memb(sound_memb& record, std::span<const std::int16_t> samples, int rate);

}  // namespace lumeko::voice
