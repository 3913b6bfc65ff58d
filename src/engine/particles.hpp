// Particles in gravity mode: each lives a while, flies from the emitter at an angle and speed, is
// pulled by gravity and by radial and tangential forces, and changes size, colour and spin.
#pragma once

#include <vector>

#include "engine/node.hpp"
#include "engine/texture.hpp"

namespace engine {

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleSettings {
  float duration = -1;  // seconds; -1 emits for ever
  int totalParticles = 100;
  float emissionRate = 0;  // particles a second; 0 means totalParticles / life
  float life = 1, lifeVar = 0;
  float angle = 90, angleVar = 0;  // degrees, anticlockwise from the right
  float speed = 100, speedVar = 0;
  Vec2 gravity;
  float radialAccel = 0, radialAccelVar = 0, tangentialAccel = 0, tangentialAccelVar = 0;
  float startSize = 16, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: keep start size
  float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
  Color4F startColor, startColorVar{0, 0, 0, 0}, endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
  Vec2 positionVar;
  bool additive = false;
  bool freePositions = true;  // particles stay where they were emitted when the emitter moves
};

class ParticleSystem : public Node {
 public:
  explicit ParticleSystem(ParticleSettings settings, Ptr<Texture> texture = nullptr);
  static Ptr<ParticleSystem> create(ParticleSettings s, Ptr<Texture> t = nullptr) {
    return make<ParticleSystem>(s, t);
  }
  ParticleSettings& settings() { return settings_; }
  void setTexture(Ptr<Texture> t) { texture_ = std::move(t); }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  void stopSystem();
  void resetSystem();
  bool isActive() const { return active_; }
  std::size_t particleCount() const { return particles_.size(); }
  void onEnter() override;
  void update(float dt) override;
  void draw(RenderContext& ctx, const Affine& world) override;

 private:
  struct Particle {
    Vec2 pos, start, dir;
    float radialAccel, tangentialAccel;
    Color4F colour, deltaColour;
    float size, deltaSize, rotation, deltaRotation, timeToLive;
  };
  void emit();
  ParticleSettings settings_;
  Ptr<Texture> texture_;
  std::vector<Particle> particles_;
  float emitCounter_ = 0, elapsed_ = 0;
  bool active_ = true, autoRemove_ = false;
};

}  // namespace engine
