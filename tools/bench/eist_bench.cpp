// The quiz show's result for a high score: 800 pieces of confetti falling in one batch, stepped as the
// app steps a frame, and stepped and drawn on a phone's frame.
#include <benchmark/benchmark.h>

#include "engine/director.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/sdl/device.hpp"
#include "engine/texture.hpp"
#include "games/eist/result_screen.hpp"

namespace {

// The result layer with its confetti alone: the pieces come from an image made here, under the name
// the show asks for, so that no pack is needed.
EISTClearLayer* confettiShow() {
  engine::Director::reset();
  auto& director = engine::Director::instance();
  director.setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ShowAll);
  engine::Image pieces;
  pieces.width = 300, pieces.height = 30;
  pieces.rgba.assign(std::size_t(pieces.width) * pieces.height * 4, 200);
  director.textureCache().addImage(pieces, EISTUtil::commonImage("eist_kamihubuki.png"));
  engine::seedRandom(1);
  auto scene = engine::Scene::create();
  auto layer = engine::make<EISTClearLayer>();
  layer->score = 100;
  scene->addChild(layer);
  director.runWithScene(scene);
  engine::setLogSink([](std::string_view) {});  // the show's other pictures and sounds are not here
  director.step(0);
  layer->stopAllActions();  // the rest of the show's timeline; the confetti alone is measured
  layer->_highScoreAnimation();
  engine::setLogSink({});
  return layer.get();
}

void BM_ConfettiStep(benchmark::State& state) {
  auto* layer = confettiShow();
  auto& director = engine::Director::instance();
  for (auto _ : state) director.step(1.0f / 60);
  state.counters["pieces"] = double(layer->confetti()->getChildrenCount());
  state.counters["fall"] = double(layer->confetti()->getPosition().y);  // it moved: the steps did work
  engine::Director::reset();
}
BENCHMARK(BM_ConfettiStep)->Unit(benchmark::kMicrosecond);

void BM_ConfettiStepAndDraw(benchmark::State& state) {
  auto device = engine::sdl::Device::offscreen(720, 1280);
  auto* layer = confettiShow();
  auto& director = engine::Director::instance();
  director.setGraphicsDevice(device.get());
  director.setFrameSize({720, 1280});
  director.setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ShowAll);
  for (auto _ : state) {
    director.step(1.0f / 60);
    director.drawScene();
  }
  state.counters["pieces"] = double(layer->confetti()->getChildrenCount());
  engine::Director::reset();
}
BENCHMARK(BM_ConfettiStepAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
