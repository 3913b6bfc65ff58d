#include <gtest/gtest.h>

#include "engine/particle_presets.hpp"
#include "engine/random.hpp"

namespace {

TEST(ParticlePresets, AnExplosionEmitsEverythingAtOnceAndRemovesItselfWhenTheLastParticleDies) {
  engine::seedRandom(7);
  auto settings = engine::particle_presets::explosion(100);
  settings.life = 0.3f, settings.lifeVar = 0;
  auto parent = engine::make<engine::Node>();
  auto burst = engine::ParticleSystem::create(settings);
  burst->setAutoRemoveOnFinish(true);
  parent->addChild(burst);
  burst->update(0.08f);
  burst->update(0.08f);
  EXPECT_EQ(burst->particleCount(), 100u);  // all of them within the burst's tenth of a second
  EXPECT_FALSE(burst->isActive());          // and then no more, though none has died yet
  for (int i = 0; i < 10; ++i) burst->update(0.05f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
