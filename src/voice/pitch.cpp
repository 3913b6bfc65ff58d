// Pitch extraction.
#include "voice/pitch.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "voice/fixed_point.hpp"

namespace lumeko::voice {

void SpectraStore::push(std::span<const std::int32_t> spectrum) {
  if (count > kCapacity - 1) {
    std::fputs("FFTSPBUF overflow\n", stderr);
    count = 0;
  }
  const std::size_t need = static_cast<std::size_t>(count + 1) * kSpectrumBins;
  if (bins.size() < need) bins.resize(need);
  std::copy_n(spectrum.begin(), kSpectrumBins,
              bins.begin() + static_cast<std::ptrdiff_t>(count) * kSpectrumBins);
  ++count;
}

int PitchTracker::step(std::span<const std::int32_t, kPitchCandidates> values) {
  std::array<std::int64_t, kPitchCandidates> next{};
  for (int k = 0; k < kPitchCandidates; ++k) {
    const int lo = k - 8;
    const int hi = k + 5;
    // Candidates outside 0..80 are zero pads in the tracker state, kept as the tracker was tuned.
    std::int64_t best = (lo < 0 || hi >= kPitchCandidates) ? 0 : std::numeric_limits<std::int64_t>::min();
    for (int j = std::max(lo, 0); j <= std::min(hi, kPitchCandidates - 1); ++j)
      best = std::max(best, scores[j]);
    next[k] = values[k] + best;
  }
  scores = next;
  int best_index = 0;
  for (int k = 1; k < kPitchCandidates; ++k) {
    if (scores[k] > scores[best_index]) best_index = k;
  }
  return best_index;
}

std::int16_t pitchext0(std::span<const std::int16_t, kFrameLength> s, PitchTracker& tracker,
                       SpectraStore& spectra) {
  const auto& tables = fixed_tables();
  FixedFrame fft_work{};

  // 1. Pre-emphasis (122/128) and the Q15 Hann window; element 0 is 0.
  for (int k = 1; k < kFrameLength; ++k) {
    const std::int32_t t = s[k - 1] * 122 / 128;
    fft_work[k].re = static_cast<std::int32_t>((std::int64_t{tables.win[k]} * (s[k] - t)) >> 15);
  }
  // 2-3. FFT and power spectrum, kept for the spectral features.
  int_fft(fft_work);
  std::array<std::int32_t, kFrameLength> power{};
  for (int k = 0; k < kFrameLength; ++k) power[k] = pitch_power_bin(fft_work[k].re, fft_work[k].im);
  spectra.push(std::span(power).first(kSpectrumBins));

  // 4-5. Integer log spectrum, symmetrised.
  for (int k = 0; k < kFrameLength; ++k) fft_work[k] = {intlog(power[k]), 0};
  for (int k = 1; k < 256; ++k) {
    const std::int32_t v = (fft_work[k].re + fft_work[kFrameLength - k].re) / 2;
    fft_work[k].re = v;
    fft_work[kFrameLength - k].re = v;
  }
  // 6-7. Cepstrum and linear lifter c'[i] = c[i] (256 - floor(i / 2)) / 256.
  int_fft(fft_work);
  std::array<std::int32_t, kPitchCandidates> lifted{};
  for (int k = 0; k < kPitchCandidates; ++k) {
    const int i = k + kFirstQuefrency;
    lifted[k] = wrap32((std::int64_t{fft_work[i].re} * (256 - i / 2)) / 256);
  }
  // 8. Track; F0 = 8000 / quefrency.
  const int best = pitch_tracking(0, tracker, lifted);
  return static_cast<std::int16_t>(8000 / (best + kFirstQuefrency));
}

std::vector<std::int16_t> avl_pitchextract2_i(std::span<const std::int16_t> samples, SpectraStore& spectra) {
  spectra.count = 0;
  PitchTracker pitch_track;
  const int frames = frame_count(static_cast<int>(samples.size()));
  std::vector<std::int16_t> f0(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto frame = samples.subspan(static_cast<std::size_t>(i) * kFrameShift).first<kFrameLength>();
    f0[static_cast<std::size_t>(i)] = pitchext0(frame, pitch_track, spectra);
  }
  return f0;
}

void _get_pitch(sound_memb& record, SpectraStore& spectra) {
  const std::vector<std::int16_t> f0 = avl_pitchextract2_i(record.samples, spectra);
  for (int i = 0; i < record.n_frames && i < static_cast<int>(f0.size()); ++i) {
    record.f0[static_cast<std::size_t>(i)] = f0[static_cast<std::size_t>(i)];
    record.voiced[static_cast<std::size_t>(i)] = f0[static_cast<std::size_t>(i)] > 0 ? 1 : 0;
  }
}

int pitch_tracking(int mode, PitchTracker& tracker, std::span<const std::int32_t, kPitchCandidates> values) {
  if (mode == kPitchReset) {
    tracker.clear();
    return 0;
  }
  return tracker.step(values);
}

int pitchext_1(PitchFeeder& feeder, int n, std::span<const std::int16_t> samples, std::span<std::int16_t> out,
               SpectraStore& spectra) {
  if (n == kPitchReset) {
    feeder = PitchFeeder{};
    spectra.count = 0;
    return 0;
  }
  constexpr int kKept = kFrameLength - kFrameShift;  // 352 samples stay for the next frame
  int written = 0;
  const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), samples.size());
  for (std::size_t i = 0; i < count; ++i) {
    feeder.pitch_frame[static_cast<std::size_t>(feeder.fill++)] = samples[i];
    if (feeder.fill < kFrameLength) continue;
    const std::int16_t f0 = pitchext0(feeder.pitch_frame, feeder.pitch_track, spectra);
    if (static_cast<std::size_t>(written) < out.size()) out[static_cast<std::size_t>(written++)] = f0;
    std::copy(feeder.pitch_frame.begin() + kFrameShift, feeder.pitch_frame.end(), feeder.pitch_frame.begin());
    feeder.fill = kKept;
  }
  return written;
}

void update_hist(std::span<int, 501> hist, int value) {
  hist[static_cast<std::size_t>(std::clamp(value, 0, 500))] += 1;
}

int calc_F0base(std::span<const std::int16_t> f0_contour) {
  std::array<int, 501> f0_hist{};
  for (std::int16_t v : f0_contour) update_hist(f0_hist, v);
  if (f0_contour.empty()) return 501;
  const double total = static_cast<double>(f0_contour.size());
  int sum = 0;
  for (int i = 1; i <= 500; ++i) {
    sum += f0_hist[static_cast<std::size_t>(i)];
    if (sum / total > 0.05) return i;
  }
  return 501;
}

}  // namespace lumeko::voice
