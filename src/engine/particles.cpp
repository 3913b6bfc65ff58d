/*
 * Simulates a set of particles and draws them as one batch of quads. Once the node has entered,
 * update runs every step: it emits what is due, moves and ages the live particles, erases the
 * expired ones and may then remove the node itself. emit fixes a particle's random start values
 * and its change per second, so update only adds them up. Stopping ends emission alone; particles
 * in flight live on.
 */
#include "engine/particles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/random.hpp"

namespace engine {

ParticleSystem::ParticleSystem(ParticleSettings s, Ptr<Texture> t) : settings_(s), texture_(std::move(t)) {
  setAnchorPoint({0.5f, 0.5f});
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate(1);
}

void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = settings_.duration;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  particles_.clear();
}

void ParticleSystem::emit() {
  const auto& s = settings_;
  auto var = [](float base, float v) { return base + v * randomMinus1To1(); };
  Particle p;
  p.timeToLive = std::max(0.f, var(s.life, s.lifeVar));
  // With free positions the emitter's world position at birth is kept and draw maps it back; pos
  // is the offset from it along the node's axes.
  Vec2 origin = s.freePositions ? convertToWorldSpace({0, 0}) : Vec2{0, 0};
  p.start = origin;
  p.pos = {s.positionVar.x * randomMinus1To1(), s.positionVar.y * randomMinus1To1()};
  auto colour = [&](const Color4F& c, const Color4F& v) {
    return Color4F{std::clamp(var(c.r, v.r), 0.f, 1.f), std::clamp(var(c.g, v.g), 0.f, 1.f),
                   std::clamp(var(c.b, v.b), 0.f, 1.f), std::clamp(var(c.a, v.a), 0.f, 1.f)};
  };
  Color4F start = colour(s.startColor, s.startColorVar), end = colour(s.endColor, s.endColorVar);
  p.colour = start;
  // A lifetime can be zero, so the divisor has a floor; such a particle is erased in the update
  // that emitted it. A size going from 16 to 4 over 2 seconds changes by -6 a second.
  float life = std::max(p.timeToLive, 1e-6f);
  p.deltaColour = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                   (end.a - start.a) / life};
  p.size = std::max(0.f, var(s.startSize, s.startSizeVar));
  float endSize = s.endSize < 0 ? p.size : std::max(0.f, var(s.endSize, s.endSizeVar));
  p.deltaSize = (endSize - p.size) / life;
  float spin0 = var(s.startSpin, s.startSpinVar), spin1 = var(s.endSpin, s.endSpinVar);
  p.rotation = spin0;
  p.deltaRotation = (spin1 - spin0) / life;
  float a = degreesToRadians(var(s.angle, s.angleVar));
  float speed = var(s.speed, s.speedVar);
  p.dir = {std::cos(a) * speed, std::sin(a) * speed};
  p.radialAccel = var(s.radialAccel, s.radialAccelVar);
  p.tangentialAccel = var(s.tangentialAccel, s.tangentialAccelVar);
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  const auto& s = settings_;
  if (active_) {
    float rate = s.emissionRate > 0 ? s.emissionRate : s.totalParticles / std::max(s.life, 1e-3f);
    emitCounter_ += dt;
    float every = 1 / rate;
    // Unused time carries over: with 100 particles, a life of 1 and no set rate, one is due every
    // 0.01 s, so a step of 0.025 s emits two and keeps 0.005 s.
    while (static_cast<int>(particles_.size()) < s.totalParticles && emitCounter_ > every) {
      emit();
      emitCounter_ -= every;
    }
    // A full system saves up no time; otherwise freed places would be refilled in a burst.
    if (static_cast<int>(particles_.size()) >= s.totalParticles) emitCounter_ = 0;
    elapsed_ += dt;
    if (s.duration >= 0 && elapsed_ > s.duration) stopSystem();
  }
  for (auto& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) continue;
    // A particle exactly at the origin has no outward direction; zero avoids dividing by its
    // length.
    Vec2 radial = p.pos.length() > 0 ? p.pos / p.pos.length() : Vec2{};
    Vec2 tangential{-radial.y, radial.x};
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + s.gravity;
    p.dir += accel * dt;
    p.pos += p.dir * dt;
    p.colour.r += p.deltaColour.r * dt, p.colour.g += p.deltaColour.g * dt;
    p.colour.b += p.deltaColour.b * dt, p.colour.a += p.deltaColour.a * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
  // Must stay last: the parent's pointer may be the one keeping this node alive.
  if (!active_ && particles_.empty() && autoRemove_) removeFromParent();
}

void ParticleSystem::draw(RenderContext& ctx, const Affine& world) {
  if (!ctx.device || particles_.empty()) return;
  DeviceTexture* dt = texture_ ? texture_->deviceTexture(ctx.device) : nullptr;
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  Affine toPixels = ctx.view * world;
  Affine worldToNode = world.inverse();
  for (const auto& p : particles_) {
    // Free particles keep the world position they were born at; the others move with the emitter.
    Vec2 centre = settings_.freePositions ? worldToNode.apply(p.start) + p.pos : p.pos;
    // The minus makes positive spin clockwise with y upwards. Half the size is folded into c and
    // s, so the corners come out rotated: size 16 without spin gives c = 8, s = 0 and corners at
    // ±8.
    float half = p.size / 2, r = -degreesToRadians(p.rotation);
    float c = std::cos(r) * half, s = std::sin(r) * half;
    auto clamp255 = [](float f) { return static_cast<std::uint8_t>(std::clamp(f, 0.f, 1.f) * 255); };
    Color4B col{
        clamp255(p.colour.r * displayedColor_.r / 255.f), clamp255(p.colour.g * displayedColor_.g / 255.f),
        clamp255(p.colour.b * displayedColor_.b / 255.f), clamp255(p.colour.a * displayedOpacity_ / 255.f)};
    int base = static_cast<int>(v.size());
    Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
    Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k) v.push_back({toPixels.apply(centre + corners[k]), col, uvs[k]});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  ctx.device->drawTriangles(dt, v, idx, settings_.additive ? BlendMode::Additive : BlendMode::Normal);
}

}  // namespace engine
