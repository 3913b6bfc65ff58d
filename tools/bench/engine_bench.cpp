// One frame of the engine's clock with a thousand sprites, each running a move, a turn and a fade.
#include <benchmark/benchmark.h>

#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace {

void StepThousandSprites(benchmark::State& state) {
  engine::Director::reset();
  auto scene = engine::Scene::create();
  engine::Director::instance().runWithScene(scene);
  for (int i = 0; i < 1000; ++i) {
    auto s = engine::Sprite::createBox({20, 20}, {200, 100, 50});
    // Integer division makes 25 rows of 40 sprites: number 999 lands in column 39, row 24, at
    // (702, 1200).
    s->setPosition(float(i % 40) * 18, float(i / 40) * 50);
    // The two moves cancel out, so sprites don't drift however many iterations run; a full cycle
    // takes about 120 steps.
    s->runAction(
        engine::repeatForever(engine::sequence({engine::moveBy(1, {30, 0}), engine::moveBy(1, {-30, 0})})));
    s->runAction(engine::repeatForever(engine::rotateBy(2, 360)));
    s->runAction(
        engine::repeatForever(engine::sequence({engine::fadeTo(0.5f, 80), engine::fadeTo(0.5f, 255)})));
    scene->addChild(s);
  }
  for (auto _ : state) engine::Director::instance().step(1.0f / 60);
  // Lets go of the local reference first, so that it doesn't keep the scene alive past the
  // director's reset.
  scene = nullptr;
  engine::Director::reset();
}
BENCHMARK(StepThousandSprites)->Unit(benchmark::kMicrosecond);

}  // namespace
