// Ready-made settings for particle systems that several screens use; a screen starts from one and
// changes what it needs.
#pragma once

#include "engine/particles.hpp"

namespace engine::particle_presets {

// A burst: every particle leaves at once, in all directions, and fades as it flies; the system stops
// emitting after its short duration, so with auto-removal it goes away when the last particle dies.
inline ParticleSettings explosion(int totalParticles) {
  ParticleSettings s;
  s.duration = 0.1f;
  s.totalParticles = totalParticles;
  s.emissionRate = static_cast<float>(totalParticles) / s.duration;
  s.life = 5, s.lifeVar = 2;
  s.angle = 90, s.angleVar = 360;
  s.speed = 70, s.speedVar = 40;
  s.startSize = 15, s.startSizeVar = 10, s.endSize = -1;
  s.startColor = {0.7f, 0.1f, 0.2f, 1}, s.startColorVar = {0.5f, 0.5f, 0.5f, 0};
  s.endColor = {0.5f, 0.5f, 0.5f, 0}, s.endColorVar = {0.5f, 0.5f, 0.5f, 0};
  return s;
}

}  // namespace engine::particle_presets
