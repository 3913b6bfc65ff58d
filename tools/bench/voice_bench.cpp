// Voice analysis: the whole of tension_detect's analysis on 5 s of speech-like audio runs on the app's
// main thread, so it must take less than one 60-Hz frame (16 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <string>

#include "voice/tension.hpp"
#include "voice/testing/synth.hpp"

namespace {

using lumeko::voice::synth::PhraseStyle;

// Times the voice analysis on five seconds of audio in three ways: speech held in memory, speech
// passed through files by tension_detect, and silence held in memory. Each benchmark makes its
// input before the timed loop, so synthesis isn't counted. They share no state and can run in any
// order.
void BM_VoiceAnalysis5sSpeech(benchmark::State& state) {
  PhraseStyle style;
  style.peak = 9000;
  const auto bytes = lumeko::voice::synth::wav_bytes(lumeko::voice::synth::phrase(5.0, 42, style));
  for (auto _ : state) {
    // The bytes are analysed afresh on each pass; DoNotOptimize below keeps the compiler from
    // dropping a result nobody reads.
    const auto report = lumeko::voice::analyze_wav_bytes(bytes);
    benchmark::DoNotOptimize(report.tension);
  }
  state.counters["audio_s"] = 5.0;
}
BENCHMARK(BM_VoiceAnalysis5sSpeech)->Unit(benchmark::kMillisecond);

void BM_VoiceTensionDetect5sFile(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time from overwriting each other's
  // files.
  const std::string base = "/tmp/lumeko-voice-bench-" + std::to_string(::getpid());
  const std::string wav = base + ".wav", out = base + ".txt";
  lumeko::voice::synth::write_wav(wav, lumeko::voice::synth::phrase(5.0, 42));
  for (auto _ : state) benchmark::DoNotOptimize(tension_detect(wav.c_str(), out.c_str()));
  std::remove(wav.c_str());
  std::remove(out.c_str());
}
BENCHMARK(BM_VoiceTensionDetect5sFile)->Unit(benchmark::kMillisecond);

void BM_VoiceAnalysis5sSilence(benchmark::State& state) {
  const auto bytes = lumeko::voice::synth::wav_bytes(lumeko::voice::synth::silence(5.0));
  for (auto _ : state) benchmark::DoNotOptimize(lumeko::voice::analyze_wav_bytes(bytes).status);
}
BENCHMARK(BM_VoiceAnalysis5sSilence)->Unit(benchmark::kMillisecond);

}  // namespace
