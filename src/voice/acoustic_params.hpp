// The 22 acoustic parameters of a voice segment.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "voice/float_fft.hpp"
#include "voice/segment_record.hpp"

namespace lumeko::voice {

struct AcousticContext {
  bool use_voice = true;
  bool use_rate = true;
  const FloatFft* fft = nullptr;
  const TrigTable* trig = nullptr;
  std::span<const float> cos_window;
};

struct AcousticResult {
  ParameterRow row{};
  int syllables = 0;
  std::vector<std::int16_t> f0_frames;     // for the window's F0 contour (use_voice)
  std::vector<std::int16_t> power_frames;  // for the window's power contour (use_voice)
};

// AcouPara on the filtered samples of one segment (L > 512).
AcousticResult acoustic_parameters(const AcousticContext& ctx, std::span<const std::int16_t> samples,
                                   int rate);

// _set_window: 0 rectangular, 1 Hann, 2 Hamming (angle step in single precision); -1 for another type.
int set_window(std::span<float> window, int type);

// power and rms per frame: -6005 when the frame count differs from (L - frame length) / shift + 1.
int frame_power(SegmentRecord& record, int n_frames);
int frame_rms(SegmentRecord& record, int n_frames);
// _get_power: power, rms, value 10, mean_power_db, frame_used.
void get_power(SegmentRecord& record);
// _get_spectral_features: long-term spectrum, entropy, sub-bands and tilt from the stored spectra.
void get_spectral_features(SegmentRecord& record, const SpectraStore& spectra);
// _oneframe_spectral_entropy over magnitudes [first, end).
float oneframe_spectral_entropy(std::span<const float> magnitudes, int first_bin, int end_bin);
// _mag_to_db and _mag_to_lin.
void mag_to_db(std::span<const float> in, std::span<float> out);
void mag_to_lin(std::span<const float> in, std::span<float> out);
// _oneframe_power_spectrum_i (no caller): a frame times a Q14 Hann window through the fixed-point FFT.
void oneframe_power_spectrum_fixed(std::span<const std::int16_t> frame, std::span<std::int64_t> power_out);

// The window's copies of row values (read by the window pipeline): anm_obtain_pow, anm_obtain_f0,
// anm_calc_rate.
inline std::int16_t obtain_power(const ParameterRow& row) {
  return static_cast<std::int16_t>(row[kPowerMean]);
}
inline float obtain_f0(const ParameterRow& row) {
  return row[kF0Mean];
}
inline float obtain_rate(const ParameterRow& row) {
  return row[kSpeechRate];
}

// print_info and _print_para (no caller).
void print_info(const char* label, const char* text, const ParameterRow& row);
void print_para(const SegmentRecord& record);

}  // namespace lumeko::voice
