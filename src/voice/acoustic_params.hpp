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
AcousticResult AcouPara(const AcousticContext& ctx, std::span<const std::int16_t> samples, int rate);

// _set_window: 0 rectangular, 1 Hann, 2 Hamming (angle step in single precision); -1 for another type.
int _set_window(std::span<float> window, int type);

// _prepare_fft: the record's frame window and FFT buffer; _purge_fft and _purge_sound_memb let them go
// (_purge_sound_memb returns -1 for a null record). _get_para_replace does nothing.
void _prepare_fft(sound_memb& record);
void _purge_fft(sound_memb& record);
int _purge_sound_memb(sound_memb* record);
void _get_para_replace(sound_memb& record);

// The power reference cache: rebuilt whenever frame length, window type or full-scale value change.
struct powinfo {
  int frame_len = 0;
  int window_type = -1;
  float full_scale = 0.0f;
  std::vector<float> window;
  double meansquare = 0.0;  // mean of the squared window scaled to full scale
};
void init_powinfo(powinfo& info);
bool check_powinfo(const powinfo& info, int frame_len, int window_type, float full_scale);
std::span<const float> get_window_pointer(powinfo& info, int frame_len, int window_type, float full_scale);
double get_meansquare(powinfo& info, int frame_len, int window_type, float full_scale);

// A frame's sample range [first, last) within the segment.
struct FrameBounds {
  int first = 0;
  int last = 0;
};
// adjust_flen: the frame of the given length centred on `centre`, clipped to the segment.
FrameBounds adjust_flen(int centre, int frame_len, int length);
// The float mean of the squared samples over the whole frame length (zeros outside the segment).
float calc_windowed_mean_square(std::span<const std::int16_t> samples, FrameBounds frame, int frame_len);
// _power_in: 10 log10(ms / reference), -96 dB at the floor; _get_power_in and _get_rms_in for one frame.
float _power_in(float mean_square, double reference);
float _get_power_in(const sound_memb& record, int frame, double reference);
float _get_rms_in(const sound_memb& record, int frame);

// power and rms per frame: -6005 when the frame count differs from (L - frame length) / shift + 1.
int power(sound_memb& record, int n_frames);
int rms(sound_memb& record, int n_frames);
// _get_power: power, rms, value 10, mean_power_db, frame_used.
void _get_power(sound_memb& record);
// _get_spectral_features: long-term spectrum, entropy, sub-bands and tilt from the stored spectra.
void _get_spectral_features(sound_memb& record, const SpectraStore& spectra);
// _oneframe_power_spectrum_i_load: stored spectrum j as float values, a wrapped (negative) bin as 2^31.
void _oneframe_power_spectrum_i_load(const SpectraStore& spectra, int j, std::span<float> out);
// _get_subband (values 15 to 19) and _get_spectral_tilt (value 9) from the long-term spectrum.
void _get_subband(sound_memb& record);
void _get_spectral_tilt(sound_memb& record);
// _oneframe_spectral_entropy over magnitudes [first, end).
float _oneframe_spectral_entropy(std::span<const float> magnitudes, int first_bin, int end_bin);
// _mag_to_db and _mag_to_lin.
void _mag_to_db(std::span<const float> in, std::span<float> out);
void _mag_to_lin(std::span<const float> in, std::span<float> out);
// _oneframe_power_spectrum_i (no caller): a frame times a Q14 Hann window through the fixed-point FFT.
void _oneframe_power_spectrum_i(std::span<const std::int16_t> frame, std::span<std::int64_t> power_out);

// The window's copies of row values (read by the window pipeline): anm_obtain_pow, anm_obtain_f0,
// anm_calc_rate.
inline std::int16_t anm_obtain_pow(const ParameterRow& row) {
  return static_cast<std::int16_t>(row[power_mean]);
}
inline float anm_obtain_f0(const ParameterRow& row) {
  return row[f0_mean];
}
inline float anm_calc_rate(const ParameterRow& row) {
  return row[speech_rate];
}

// print_info and _print_para (no caller).
void print_info(const char* label, const char* text, const ParameterRow& row);
void _print_para(const sound_memb& record);

}  // namespace lumeko::voice
