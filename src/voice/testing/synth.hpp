// Header-only signal synthesis for the voice analysis's tests, benchmark and fuzz corpus: tones, glides,
// noise, vowels made with formant resonators, a speech-like phrase, and WAV bytes (also mangled ones).
// Not part of the library proper: nothing in src/voice includes it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace lumeko::voice::synth {

inline constexpr int kRate = 8000;
using Samples = std::vector<std::int16_t>;

inline std::int16_t to_sample(double v) {
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

inline Samples silence(double seconds) {
  return Samples(static_cast<std::size_t>(seconds * kRate), 0);
}

// A sine with optional vibrato (depth as a fraction of the frequency).
inline Samples tone(double seconds, double hz, double amplitude, double vibrato_hz = 0.0,
                    double vibrato_depth = 0.0) {
  Samples out(static_cast<std::size_t>(seconds * kRate));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double f = hz * (1.0 + vibrato_depth * std::sin(2.0 * std::numbers::pi * vibrato_hz * t));
    phase += 2.0 * std::numbers::pi * f / kRate;
    out[i] = to_sample(amplitude * std::sin(phase));
  }
  return out;
}

// A sine whose frequency moves exponentially from `from_hz` to `to_hz`.
inline Samples glide(double seconds, double from_hz, double to_hz, double amplitude) {
  Samples out(static_cast<std::size_t>(seconds * kRate));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = static_cast<double>(i) / static_cast<double>(out.size());
    phase += 2.0 * std::numbers::pi * from_hz * std::pow(to_hz / from_hz, x) / kRate;
    out[i] = to_sample(amplitude * std::sin(phase));
  }
  return out;
}

// Uniform white noise of the given peak amplitude (full scale: 32767).
inline Samples noise(double seconds, double amplitude, unsigned seed = 1) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  Samples out(static_cast<std::size_t>(seconds * kRate));
  for (auto& s : out) s = to_sample(amplitude * dist(gen));
  return out;
}

// A square wave driven far past full scale: every sample is -32768 or 32767.
inline Samples clipped_square(double seconds, double hz) {
  Samples out(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double phase = std::fmod(static_cast<double>(i) * hz / kRate, 1.0);
    out[i] = phase < 0.5 ? std::int16_t{32767} : std::int16_t{-32768};
  }
  return out;
}

struct Formant {
  double hz;
  double bandwidth;
};
using Vowel = std::array<Formant, 3>;
inline constexpr Vowel kVowelA{{{730, 90}, {1090, 110}, {2440, 170}}};
inline constexpr Vowel kVowelI{{{270, 60}, {2290, 100}, {3010, 170}}};
inline constexpr Vowel kVowelU{{{300, 60}, {870, 90}, {2240, 150}}};
inline constexpr Vowel kVowelE{{{530, 70}, {1840, 100}, {2480, 160}}};
inline constexpr Vowel kVowelO{{{570, 80}, {840, 90}, {2410, 160}}};

// A two-pole resonator with unity gain at 0 Hz.
struct Resonator {
  double b1 = 0, b2 = 0, gain = 1, y1 = 0, y2 = 0;
  Resonator(double hz, double bandwidth) {
    const double r = std::exp(-std::numbers::pi * bandwidth / kRate);
    const double theta = 2.0 * std::numbers::pi * hz / kRate;
    b1 = 2.0 * r * std::cos(theta);
    b2 = -r * r;
    gain = 1.0 - b1 - b2;
  }
  double step(double x) {
    const double y = gain * x + b1 * y1 + b2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// A voiced sound: a glottal source at f0(t) (Hz, one value per sample) through three formant resonators
// and lip radiation, scaled so that its peak is `peak`, with a raised-cosine envelope of `fade` seconds.
// The source is a pulse train with a little period jitter, smoothed to the usual -12 dB per octave, plus
// faint aspiration noise, so that its spectrum falls off the way a voice's does.
inline Samples voiced(std::span<const double> f0, const Vowel& vowel, double peak, double fade = 0.02,
                      unsigned seed = 3) {
  std::mt19937 gen(seed);
  std::normal_distribution<double> jitter(0.0, 0.006);
  std::normal_distribution<double> breath(0.0, 1.0);
  std::vector<double> x(f0.size(), 0.0);
  double phase = 0.0;
  double period_scale = 1.0;
  for (std::size_t i = 0; i < f0.size(); ++i) {
    const double before = phase;
    phase += f0[i] * period_scale / kRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      // A pulse at the fractional position where the phase wrapped, shared by two samples.
      const double frac = (1.0 - before) / (phase + 1.0 - before);
      x[i] += 1.0 - frac;
      if (i + 1 < x.size()) x[i + 1] += frac;
      period_scale = 1.0 + jitter(gen);
    }
  }
  std::array<Resonator, 3> res{Resonator(vowel[0].hz, vowel[0].bandwidth),
                               Resonator(vowel[1].hz, vowel[1].bandwidth),
                               Resonator(vowel[2].hz, vowel[2].bandwidth)};
  std::vector<double> y(x.size());
  double lp1 = 0.0, lp2 = 0.0, prev = 0.0;
  double largest = 1e-12;
  for (std::size_t i = 0; i < x.size(); ++i) {
    lp1 = 0.95 * lp1 + x[i];  // glottal smoothing: two one-pole low-passes
    lp2 = 0.95 * lp2 + lp1;
    double v = lp2 + 0.02 * breath(gen);
    for (auto& r : res) v = r.step(v);
    const double radiated = v - prev;  // lip radiation
    prev = v;
    y[i] = radiated;
    largest = std::max(largest, std::fabs(radiated));
  }
  const auto n = y.size();
  const auto fade_n = std::min(static_cast<std::size_t>(fade * kRate), n / 2);
  Samples out(n);
  for (std::size_t i = 0; i < n; ++i) {
    double env = 1.0;
    if (i < fade_n)
      env = 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / static_cast<double>(fade_n));
    if (n - 1 - i < fade_n)
      env = 0.5 -
            0.5 * std::cos(std::numbers::pi * static_cast<double>(n - 1 - i) / static_cast<double>(fade_n));
    out[i] = to_sample(peak * env * y[i] / largest);
  }
  return out;
}

// A steady vowel at a fixed F0 with optional vibrato.
inline Samples vowel(double seconds, double f0_hz, const Vowel& v, double peak, double vibrato_hz = 0.0,
                     double vibrato_depth = 0.0) {
  std::vector<double> f0(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < f0.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    f0[i] = f0_hz * (1.0 + vibrato_depth * std::sin(2.0 * std::numbers::pi * vibrato_hz * t));
  }
  return voiced(f0, v, peak);
}

inline void append(Samples& to, const Samples& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Adds a quiet noise floor (peak amplitude `level`), as a microphone would have.
inline void add_noise_floor(Samples& s, double level, unsigned seed = 7) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  for (auto& v : s) v = to_sample(v + level * dist(gen));
}

struct PhraseStyle {
  double peak = 6000.0;      // loudness of the syllables
  double f0_hz = 220.0;      // base pitch
  double liveliness = 0.15;  // pitch excursion of the accents, as a fraction of the base pitch
  double noise_floor = 30.0;
};

// A speech-like phrase: syllables of 120 to 280 ms with changing vowels and accented, falling pitch,
// short gaps between syllables and longer pauses between words. The same seed gives the same phrase.
inline Samples phrase(double seconds, unsigned seed, const PhraseStyle& style = {}) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  constexpr std::array<Vowel, 5> vowels{kVowelA, kVowelI, kVowelU, kVowelE, kVowelO};
  const auto total = static_cast<std::size_t>(seconds * kRate);
  Samples out;
  out.reserve(total);
  int syllable = 0;
  while (out.size() < total) {
    const double length = 0.12 + 0.16 * u(gen);
    const double accent = u(gen) < 0.4 ? 1.0 : 0.3;
    const double start = style.f0_hz * (1.0 + style.liveliness * accent * (0.5 + u(gen)));
    const double end = style.f0_hz * (1.0 - 0.5 * style.liveliness * u(gen));
    std::vector<double> f0(static_cast<std::size_t>(length * kRate));
    for (std::size_t i = 0; i < f0.size(); ++i) {
      const double x = static_cast<double>(i) / static_cast<double>(f0.size());
      f0[i] = start + (end - start) * x;
    }
    const double loud = style.peak * (0.6 + 0.4 * accent);
    append(out, voiced(f0, vowels[static_cast<std::size_t>(gen() % vowels.size())], loud, 0.03));
    ++syllable;
    const bool word_end = syllable % 3 == 0;
    append(out, silence(word_end ? 0.25 + 0.3 * u(gen) : 0.03 + 0.05 * u(gen)));
  }
  out.resize(total);
  add_noise_floor(out, style.noise_floor, seed + 100);
  return out;
}

// WAV bytes: a 44-byte header (16-bit PCM unless told otherwise) and the samples.
struct WavOptions {
  int rate = kRate;
  int channels = 1;
  int bits = 16;
  int format_tag = 1;
  long long data_bytes = -1;  // -1: the samples' size
  std::string extra_chunk;    // bytes of a chunk placed between "fmt " and "data" (e.g. a LIST chunk)
};

inline void put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
inline void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

inline std::vector<std::uint8_t> wav_bytes(std::span<const std::int16_t> samples, const WavOptions& o = {}) {
  std::vector<std::uint8_t> b;
  const auto data = static_cast<std::uint32_t>(
      o.data_bytes >= 0 ? o.data_bytes : static_cast<long long>(samples.size()) * 2);
  for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
  put32(b, data + 36 + static_cast<std::uint32_t>(o.extra_chunk.size()));
  for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
  put32(b, 16);
  put16(b, static_cast<unsigned>(o.format_tag));
  put16(b, static_cast<unsigned>(o.channels));
  put32(b, static_cast<std::uint32_t>(o.rate));
  put32(b, static_cast<std::uint32_t>(static_cast<long long>(o.rate) * o.channels * o.bits / 8));
  put16(b, static_cast<unsigned>(o.channels * o.bits / 8));
  put16(b, static_cast<unsigned>(o.bits));
  for (char c : o.extra_chunk) b.push_back(static_cast<std::uint8_t>(c));
  for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
  put32(b, data);
  for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
  return b;
}

inline bool write_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

inline bool write_wav(const std::string& path, std::span<const std::int16_t> samples,
                      const WavOptions& o = {}) {
  return write_file(path, wav_bytes(samples, o));
}

}  // namespace lumeko::voice::synth
