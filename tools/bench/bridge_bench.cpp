// The device calls' own cost: one wrapper call through the desktop's table (the look-up made at every
// call), map text both ways, and the desktop microphone's talking detector on 100 ms of sound.

#include <benchmark/benchmark.h>

#include <random>

#include "bridge/jni_wrappers.hpp"
#include "bridge/map_text.hpp"
#include "bridge/table_transport.hpp"
#include "desktop/recorder.hpp"

static void BM_WrapperThroughTable(benchmark::State& state) {
  bridge::TableTransport table;
  table.set(bridge::kDeviceBridge, "getSoundTime", "(Ljava/lang/String;)I",
            [](auto) { return bridge::Reply{std::int32_t(1500)}; });
  bridge::setTransport(&table);
  for (auto _ : state) benchmark::DoNotOptimize(getSoundTimeJNI("se/ecm_se_button.mp3"));
  bridge::setTransport(nullptr);
}
BENCHMARK(BM_WrapperThroughTable);

static void BM_MapTextRoundTrip(benchmark::State& state) {
  engine::ValueMap params;
  for (int i = 0; i < state.range(0); ++i)
    params["key" + std::to_string(i)] = i % 2 ? engine::Value(i) : engine::Value("あいうえお");
  for (auto _ : state)
    benchmark::DoNotOptimize(VFIRUtil::convertStringToParams(VFIRUtil::convertParamsToString(params)));
}
BENCHMARK(BM_MapTextRoundTrip)->Arg(2)->Arg(64);

static void BM_TalkDetector100ms(benchmark::State& state) {
  std::mt19937 random(1);
  std::normal_distribution<double> noise(0, 3000);
  std::vector<std::int16_t> block(desktop::TalkDetector::kBlock);
  for (auto& s : block) s = std::int16_t(noise(random));
  desktop::TalkDetector detector;
  for (auto _ : state) {
    detector.feed(block);
    benchmark::DoNotOptimize(detector.talking());
  }
}
BENCHMARK(BM_TalkDetector100ms);
