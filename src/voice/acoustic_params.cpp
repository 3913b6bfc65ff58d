// Per-segment acoustic parameters.
#include "voice/acoustic_params.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "voice/fixed_point.hpp"
#include "voice/formants.hpp"
#include "voice/pitch.hpp"
#include "voice/speech_rate.hpp"
#include "voice/statistics.hpp"

namespace lumeko::voice {

namespace {
// Lowest level reported, standing in for the minus infinity that the logarithm of silence would
// give.
constexpr float kFloorDb = -96.0f;
constexpr float kFullScale = 32768.0f;  // the power reference: the window's mean square at full scale
// Window type 0 of _set_window, where every weight is 1.
constexpr int kRectangular = 0;

// Band edges in bins of the long-term spectrum at 8000 Hz, each limited to 256.
constexpr std::array<int, 6> kBandEdges{0,
                                        422 * 512 / 8000,
                                        935 * 512 / 8000,
                                        1715 * 512 / 8000,
                                        3295 * 512 / 8000,
                                        std::min(512 * 8000 / 8000, 256)};
}  // namespace

// Resets the record and sizes its per-frame vectors to one entry per frame, so later steps can
// write by index. The samples are only viewed, so the caller's buffer must outlive the record's
// use. _prepare_fft comes after the reset because it reads fft_len from the fresh record.
void _prepare_sound_memb(sound_memb& rec, std::span<const std::int16_t> samples, int rate) {
  rec = sound_memb{};
  rec.samples = samples;
  rec.rate = rate;
  rec.n_frames = frame_count(static_cast<int>(samples.size()));
  const auto n = static_cast<std::size_t>(rec.n_frames);
  for (auto* v : {&rec.peaks, &rec.voiced, &rec.frame_used}) v->assign(n, 0);
  for (auto* v : {&rec.f0, &rec.f1, &rec.f2, &rec.f3, &rec.b1, &rec.b2, &rec.b3, &rec.power_db, &rec.rms,
                  &rec.entropy}) {
    v->assign(n, 0.0f);
  }
  rec.avg_spectrum.assign(512, 0.0f);
  _prepare_fft(rec);
}

void _prepare_fft(sound_memb& rec) {
  rec.window.assign(static_cast<std::size_t>(rec.fft_len), 0.0f);
  _set_window(rec.window, 1);
  rec.fft_buffer.assign(static_cast<std::size_t>(2 * rec.fft_len), 0.0f);
}

void _purge_fft(sound_memb& rec) {
  rec.window.clear();
  rec.fft_buffer.clear();
}

int _purge_sound_memb(sound_memb* rec) {
  if (rec == nullptr) return -1;
  _purge_fft(*rec);
  *rec = sound_memb{};
  return 0;
}

void _get_para_replace(sound_memb& /*rec*/) {}

// Type 0 is rectangular, 1 Hann and 2 Hamming. The angle step divides by n and not n - 1, so the
// window is periodic: Hann with n = 4 gives 0, 0.5, 1, 0.5. An unknown type returns -1 with the
// weights untouched, though an empty span returns 0 for any type.
int _set_window(std::span<float> w, int type) {
  const auto n = static_cast<int>(w.size());
  const auto step = static_cast<float>(2.0 * std::numbers::pi / n);
  for (int i = 0; i < n; ++i) {
    const double c = std::cos(double{static_cast<float>(i) * step});
    switch (type) {
      case 0:
        w[static_cast<std::size_t>(i)] = 1.0f;
        break;
      case 1:
        w[static_cast<std::size_t>(i)] = static_cast<float>(0.5 - 0.5 * c);
        break;
      case 2:
        w[static_cast<std::size_t>(i)] = static_cast<float>(0.54 - 0.46 * c);
        break;
      default:
        return -1;
    }
  }
  return 0;
}

void init_powinfo(powinfo& info) {
  info = powinfo{};
}

// Exact float comparison works here because full_scale is stored unchanged and serves only as part
// of the cache key.
bool check_powinfo(const powinfo& info, int frame_len, int window_type, float full_scale) {
  return info.frame_len == frame_len && info.window_type == window_type && info.full_scale == full_scale;
}

// Rebuilds the window and its mean square only when one of the three parameters differs from the
// cached ones. The returned span views info.window, so a later call with other parameters
// invalidates it.
std::span<const float> get_window_pointer(powinfo& info, int frame_len, int window_type, float full_scale) {
  if (!check_powinfo(info, frame_len, window_type, full_scale)) {
    info.frame_len = frame_len;
    info.window_type = window_type;
    info.full_scale = full_scale;
    info.window.assign(static_cast<std::size_t>(std::max(frame_len, 0)), 0.0f);
    _set_window(info.window, window_type);
    double sum = 0.0;
    // Scales each weight to full scale before squaring. A rectangular window at 32768 gives a mean
    // square of 32768 squared, 1073741824, which power() uses as its 0 dB reference.
    for (float w : info.window) sum += double{w * full_scale} * double{w * full_scale};
    info.meansquare = frame_len > 0 ? sum / frame_len : 0.0;
  }
  return info.window;
}

double get_meansquare(powinfo& info, int frame_len, int window_type, float full_scale) {
  get_window_pointer(info, frame_len, window_type, full_scale);
  return info.meansquare;
}

// Clips a centred frame to the segment. With a frame of 400 in a long enough segment, centre 0
// gives 0 to 200 and centre 160 gives 0 to 360; last is exclusive.
FrameBounds adjust_flen(int centre, int frame_len, int length) {
  const int half = frame_len / 2;
  return {std::max(centre - half, 0), std::min(centre + half, length)};
}

float calc_windowed_mean_square(std::span<const std::int16_t> samples, FrameBounds frame, int frame_len) {
  float sum = 0.0f;
  for (int k = frame.first; k < frame.last; ++k) {
    const auto x = static_cast<float>(samples[static_cast<std::size_t>(k)]);
    sum += x * x;
  }
  // Divides by the full frame length even when the frame was clipped, so samples outside the
  // segment count as zeros. A first frame with only half its samples therefore reads about 3 dB
  // lower for a steady sound.
  return sum / static_cast<float>(frame_len);
}

// With the reference 1073741824, an equal mean square gives 0 dB and one of about 10737 gives -50
// dB. Zero is caught before the logarithm, and quieter results are held at the floor.
float _power_in(float mean_square, double reference) {
  if (mean_square <= 0.0f) return kFloorDb;
  return std::max(static_cast<float>(10.0 * std::log10(double{mean_square} / reference)), kFloorDb);
}

float _get_power_in(const sound_memb& rec, int frame, double reference) {
  const FrameBounds bounds =
      adjust_flen(frame * rec.shift, rec.frame_len, static_cast<int>(rec.samples.size()));
  return _power_in(calc_windowed_mean_square(rec.samples, bounds, rec.frame_len), reference);
}

float _get_rms_in(const sound_memb& rec, int frame) {
  const FrameBounds b = adjust_flen(frame * rec.shift, rec.frame_len, static_cast<int>(rec.samples.size()));
  double sum = 0.0;
  for (int k = b.first; k < b.last; ++k) {
    const double x = rec.samples[static_cast<std::size_t>(k)];
    sum += x * x;
  }
  // Divides by the samples really present, unlike the power calculation, so clipping at the edges
  // does not lower the value. An empty frame gives 0.
  return b.last > b.first ? static_cast<float>(std::sqrt(sum / (b.last - b.first))) : 0.0f;
}

int power(sound_memb& rec, int n_frames) {
  const auto length = static_cast<int>(rec.samples.size());
  // The caller's count must equal the number of whole frames that fit: 16000 samples with a frame
  // of 400 and a shift of 160 give 15600 / 160 + 1 = 98. Any other count returns -6005 before
  // power_db is written.
  if (n_frames != (length - rec.frame_len) / rec.shift + 1) return -6005;
  // Frame centred on sample 160 i, zeros outside the segment, rectangular window at full scale.
  powinfo info;
  const double reference = get_meansquare(info, rec.frame_len, kRectangular, kFullScale);
  for (int i = 0; i < n_frames; ++i)
    rec.power_db[static_cast<std::size_t>(i)] = _get_power_in(rec, i, reference);
  return 0;
}

int rms(sound_memb& rec, int n_frames) {
  const auto length = static_cast<int>(rec.samples.size());
  if (n_frames != (length - rec.frame_len) / rec.shift + 1) return -6005;
  for (int i = 0; i < n_frames; ++i) rec.rms[static_cast<std::size_t>(i)] = _get_rms_in(rec, i);
  return 0;
}

void _get_power(sound_memb& rec) {
  power(rec, rec.n_frames);
  rms(rec, rec.n_frames);
  // This mean is given the voiced flags, so they must be filled beforehand. mean_power_db below is
  // taken without them and is the level _get_subband later subtracts.
  rec.row[power_mean] = cal_mean_aug(rec.power_db, rec.voiced);
  rec.mean_power_db = cal_mean(rec.power_db);
  // Every frame is used: the test against 1.5 x rms_threshold is not applied.
  std::fill(rec.frame_used.begin(), rec.frame_used.end(), 1);
}

// Shannon entropy in nats of the bins from first_bin up to but excluding end_bin, each taken as a
// share of their sum. Four equal bins give ln 4, about 1.386, and a single peak gives 0. A total
// that is zero or not a number returns early, which avoids the division.
float _oneframe_spectral_entropy(std::span<const float> mag, int first_bin, int end_bin) {
  float total = 0.0f;
  for (int k = first_bin; k < end_bin; ++k) total += mag[static_cast<std::size_t>(k)];
  if (!(total > 0.0f)) return -0.0f;
  float h = 0.0f;
  for (int k = first_bin; k < end_bin; ++k) {
    const double p = mag[static_cast<std::size_t>(k)] / total;
    // The tiny addend keeps log away from zero, so an empty bin adds 0 and not a NaN. It exists
    // only in double precision; as a float it would vanish.
    h += static_cast<float>(p * std::log(p + 1e-300));
  }
  return -h;
}

void _mag_to_db(std::span<const float> in, std::span<float> out) {
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) {
    // A bin without power becomes 0 dB and not a very low level, and it enters the average
    // spectrum as that 0.
    out[i] = in[i] > 0.0f ? static_cast<float>(10.0 * std::log10(double{in[i]} + 1e-300)) : 0.0f;
  }
}

void _mag_to_lin(std::span<const float> in, std::span<float> out) {
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] = std::sqrt(std::max(in[i], 0.0f));
}

void _oneframe_power_spectrum_i_load(const SpectraStore& spectra, int j, std::span<float> out) {
  const auto spectrum = spectra.spectrum(j);
  for (std::size_t k = 0; k < out.size() && k < spectrum.size(); ++k) {
    const std::int32_t bin = spectrum[k];
    out[k] = bin < 0 ? 2147483648.0f : static_cast<float>(bin);  // a wrapped bin is 2^31
  }
}

// Expects avg_spectrum to be averaged already and shifts it in place, so a second call would
// subtract the offset again. A mean power of -30 dB gives an offset of 66.
void _get_subband(sound_memb& rec) {
  constexpr int kBins = kSpectrumBins;
  // _get_subband: levels relative to the mean frame power and 96 dB, five bands.
  const float offset = rec.mean_power_db + 96.0f;
  for (int k = 0; k < kBins; ++k) rec.avg_spectrum[static_cast<std::size_t>(k)] -= offset;
  for (int b = 0; b < 5; ++b) {
    // The edges come to bins 0, 27, 59, 109, 210 and 256. The upper edge is exclusive, so
    // neighbouring bands share no bin. The results go to consecutive row entries starting at
    // band1_level.
    const int lo = kBandEdges[static_cast<std::size_t>(b)], hi = kBandEdges[static_cast<std::size_t>(b) + 1];
    float sum = 0.0f;
    for (int k = lo; k < hi; ++k) sum += rec.avg_spectrum[static_cast<std::size_t>(k)];
    rec.row[static_cast<std::size_t>(band1_level + b)] = hi > lo ? sum / static_cast<float>(hi - lo) : 0.0f;
  }
}

// Works on the spectrum as _get_subband leaves it. That step lowers all bins by the same offset,
// which cancels in the difference taken here, apart from rounding.
void _get_spectral_tilt(sound_memb& rec) {
  constexpr int kBins = kSpectrumBins;
  // _get_spectral_tilt: largest bin minus the mean of bins 128..192 (2000 to 3000 Hz).
  const int tilt_lo = 512 * 2000 / 8000, tilt_hi = 512 * 3000 / 8000;
  float sum = 0.0f;
  // Both ends are included, 65 bins in all, hence the + 1 in the divisor.
  for (int k = tilt_lo; k <= tilt_hi; ++k) sum += rec.avg_spectrum[static_cast<std::size_t>(k)];
  const float mean = sum / static_cast<float>(tilt_hi - tilt_lo + 1);
  float largest = -300.0f;
  for (int k = 0; k < kBins; ++k) largest = std::max(largest, rec.avg_spectrum[static_cast<std::size_t>(k)]);
  rec.row[spectral_tilt] = largest - mean;
}

// Needs the stored spectra, the voiced flags, and the frame_used marks and mean power set by
// _get_power. It averages the spectrum over used frames, takes the entropy of every frame it can
// load, and then derives band levels and tilt from the average.
void _get_spectral_features(sound_memb& rec, const SpectraStore& spectra) {
  constexpr int kBins = kSpectrumBins;
  // Limits the entropy to bins below 4000 Hz: 256 bins at a rate of 8000 and 128 at 16000. The cap
  // of 256 applies at lower rates.
  const int entropy_end = std::min(256, 512 * 4000 / rec.rate);
  int used = 0;
  std::array<float, kBins> value{}, level{}, magnitude{};
  for (int j = 0; j < rec.n_frames; ++j) {
    int stored = j;
    if (j >= spectra.count) {
      std::fprintf(stderr, "frame:%d is not saved in fftspbuf\n", j);
      if (spectra.count == 0) continue;
      // Frames past the stored ones reuse them in a cycle: with 100 stored, frame 103 reads
      // spectrum 3. With none stored the frame is skipped and its entropy stays 0.
      stored = j % spectra.count;
    }
    _oneframe_power_spectrum_i_load(spectra, stored, value);
    _mag_to_db(value, level);
    _mag_to_lin(value, magnitude);
    if (rec.frame_used[static_cast<std::size_t>(j)] != 0) {
      // Decibel levels are summed, not powers, so the result is a geometric mean: bins at 0 and 20
      // dB average to 10 dB.
      for (int k = 0; k < kBins; ++k)
        rec.avg_spectrum[static_cast<std::size_t>(k)] += level[static_cast<std::size_t>(k)];
      ++used;
    }
    rec.entropy[static_cast<std::size_t>(j)] = _oneframe_spectral_entropy(magnitude, 0, entropy_end);
  }
  // Without a used frame the division is skipped; the message is printed and the later steps run
  // on a spectrum of zeros.
  if (used > 0) {
    for (int k = 0; k < kBins; ++k) rec.avg_spectrum[static_cast<std::size_t>(k)] /= static_cast<float>(used);
  } else {
    std::fputs("*** error *** auto segmentation error.\n", stderr);
  }

  const MeanSd entropy = get_stat_aug(rec.entropy, rec.voiced);
  rec.row[entropy_mean] = entropy.mean;
  rec.row[entropy_sd] = entropy.sd;

  // Runs after the averaging, since the band levels are read from the finished mean spectrum.
  _get_subband(rec);
  _get_spectral_tilt(rec);
}

void _oneframe_power_spectrum_i(std::span<const std::int16_t> frame, std::span<std::int64_t> power_out) {
  std::array<float, kFrameLength> hann{};
  _set_window(hann, 1);
  FixedFrame fft_work{};
  for (std::size_t i = 0; i < frame.size() && i < fft_work.size(); ++i) {
    // The Hann weight becomes a fixed-point number with 14 fraction bits: 0.5 turns into 8192, and
    // a sample of 1000 becomes 1000 * 8192 / 16384 = 500. Positions past the end of a short frame
    // stay zero.
    const auto q14 = static_cast<std::int32_t>(hann[i] * 16384.0f);
    fft_work[i].re = static_cast<std::int32_t>(std::int64_t{frame[i]} * q14 / 16384);
  }
  int_fft(fft_work);
  // The input is real, so the upper half of the transform mirrors the lower and 256 bins are
  // enough. The squares are formed in 64 bits because a part above 46340 would overflow 32.
  for (std::size_t k = 0; k < 256 && k < power_out.size(); ++k) {
    power_out[k] =
        std::int64_t{fft_work[k].re} * fft_work[k].re + std::int64_t{fft_work[k].im} * fft_work[k].im;
  }
}

// Runs the voice and rate analyses independently, as the context's switches ask. ctx.trig is read
// in either case and must be set; ctx.fft is needed only for the rate. Without the voice part, the
// per-frame outputs stay empty and the row keeps its initial values apart from the speech rate.
AcousticResult AcouPara(const AcousticContext& ctx, std::span<const std::int16_t> samples, int rate) {
  AcousticResult out;
  fdec_state detector;
  fdec_init(detector, *ctx.trig, ctx.cos_window, rate);

  sound_memb memb;
  _prepare_sound_memb(memb, samples, rate);
  if (ctx.use_voice) {
    SpectraStore spectra;
    // The order matters: the spectra handed to _get_pitch are read again by
    // _get_spectral_features, which also depends on the mean power and used-frame marks from
    // _get_power.
    _get_pitch(memb, spectra);
    _get_formant(memb);
    _get_stat(memb);
    _get_formant_norm(memb);
    _get_bandwidth(memb);
    _get_power(memb);
    _get_spectral_features(memb, spectra);
  }
  if (ctx.use_rate) {
    find_speech_rate_loudness(*ctx.fft, detector, samples, 0, static_cast<int>(samples.size()), kRateBlock,
                              kRateWindow);
    memb.row[speech_rate] = detector.speech_rate;
    out.syllables = detector.interval_count;
  }
  out.row = memb.row;
  if (ctx.use_voice) {
    out.f0_frames.reserve(memb.f0.size());
    // The cast drops the fraction towards zero, so 123.7 becomes 123; the power levels below are
    // treated alike, and -45.9 becomes -45.
    for (float f : memb.f0) out.f0_frames.push_back(static_cast<std::int16_t>(f));
    out.power_frames.reserve(memb.power_db.size());
    for (float p : memb.power_db) out.power_frames.push_back(static_cast<std::int16_t>(p));
  }
  return out;
}

// Prints one comma-separated line: label, text, then each parameter, with a comma after the last
// value too.
void print_info(const char* label, const char* text, const ParameterRow& row) {
  std::printf("%s,%s,", label, text);
  for (float v : row) std::printf("%f,", double{v});
  std::printf("\n");
}

// Prints one line per frame, then means and standard deviations. The vectors must hold at least
// n_frames entries, as _prepare_sound_memb leaves them. The summary passes no voiced flags, and
// the bandwidths get a mean but no deviation.
void _print_para(const sound_memb& r) {
  std::printf("#           F0       F1      F2      F3       B1      B2      B3  voiced\n");
  std::fflush(stdout);
  for (std::size_t i = 0; i < static_cast<std::size_t>(r.n_frames); ++i) {
    std::printf("       %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7d\n", double{r.f0[i]}, double{r.f1[i]},
                double{r.f2[i]}, double{r.f3[i]}, double{r.b1[i]}, double{r.b2[i]}, double{r.b3[i]},
                r.voiced[i]);
    std::fflush(stdout);
  }
  const auto m = [](const std::vector<float>& v) { return double{cal_mean(v)}; };
  std::printf("#MEAN= %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f %7.1f\n", m(r.f0), m(r.f1), m(r.f2), m(r.f3),
              m(r.b1), m(r.b2), m(r.b3));
  std::fflush(stdout);
  const auto s = [](const std::vector<float>& v) { return double{cal_sd(v, cal_mean(v))}; };
  std::printf("#SD=   %7.1f %7.1f %7.1f %7.1f\n", s(r.f0), s(r.f1), s(r.f2), s(r.f3));
  std::fflush(stdout);
}

}  // namespace lumeko::voice
