/*
 * Runs a particle emitter over time. Play resets the clock, and each Simulate call first ages,
 * moves and removes the particles already out, then walks the clock forward and emits what falls
 * in the step. Everything emitted goes through Spawn, which enforces the particle limit and draws
 * the random start values.
 */
#include "engine/fx/ParticleEffect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"

namespace engine {

void ParticleEffect::Awake() {
  if (settings.playOnAwake) Play();
}

void ParticleEffect::Play() {
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  // Bursts at time 0 come out at once, even before the next Update.
  for (const ParticleBurst& burst : settings.bursts) {
    // EmitBetween leaves out the start of its span, so these bursts do not come a second time in
    // the first step. Particles from an earlier run stay.
    if (burst.time <= 0.0f) Emit(burst.count);
  }
}

void ParticleEffect::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleEffect::StopAndClear() {
  Stop();
  particles_.clear();
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEffect::Spawn() {
  // At the limit the particle is dropped, not put off until there is room.
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  Random& random = engine().random();
  const Transform& t = transform();
  Particle p;
  Vector3 direction;
  Vector3 offset(0.0f);
  switch (settings.shape) {
    case EmitterShape::Point:
      direction = random.OnUnitSphere();
      break;
    case EmitterShape::Sphere:
      direction = random.OnUnitSphere();
      offset = random.InsideUnitSphere() * settings.radius;
      break;
    case EmitterShape::Cone: {
      // A direction within coneAngle of forward: tilt by a random angle about a random axis in the
      // plane across forward.
      const float tilt = random.Range(0.0f, settings.coneAngle);
      const float around = random.Range(0.0f, 360.0f);
      // The right-hand factor acts first: forward is tilted away from the axis, then swung around
      // it.
      const Quaternion q = math::AngleAxis(around, math::Forward()) * math::AngleAxis(tilt, math::Right());
      direction = t.rotation() * (q * math::Forward());
      const Vector2 disc = random.InsideUnitCircle() * settings.radius;
      offset = t.rotation() * Vector3(disc.x, disc.y, 0.0f);
      break;
    }
  }
  p.position = t.position() + offset;
  p.velocity = direction * random.Range(settings.minSpeed, settings.maxSpeed);
  // The floor keeps the division by lifetime in Simulate away from zero.
  p.lifetime = std::max(1e-3f, random.Range(settings.minLifetime, settings.maxLifetime));
  p.startSize = random.Range(settings.minSize, settings.maxSize);
  p.size = p.startSize;
  p.color = settings.startColor;
  particles_.push_back(p);
}

// Covers times after from up to and including to, so a burst on the border of two steps comes
// once. The rate's fraction is carried over: at 10 per second, a step of 0.25 s gives 2.5, emits 2
// and keeps 0.5; the next reaches 3 and emits 3.
void ParticleEffect::EmitBetween(float from, float to) {
  for (const ParticleBurst& burst : settings.bursts) {
    if (burst.time > from && burst.time <= to) Emit(burst.count);
  }
  if (settings.rateOverTime > 0.0f) {
    rateCarry_ += (to - from) * settings.rateOverTime;
    const int whole = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move what is out first, so particles emitted in this step start fresh.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
    const float k = std::min(1.0f, p.age / p.lifetime);
    p.color = math::LerpColor(settings.startColor, settings.endColor, k);
    p.size = p.startSize * math::LerpUnclamped(1.0f, settings.endSizeFactor, k);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());

  if (emitting_) {
    const float duration = std::max(settings.duration, 1e-3f);
    float remaining = dt;
    // Walk loop by loop so a long step still emits every loop's bursts.
    for (int guard = 0; remaining > 0.0f && emitting_ && guard < 64; ++guard) {
      const float end = std::min(duration, time_ + remaining);
      EmitBetween(time_, end);
      remaining -= end - time_;
      time_ = end;
      if (time_ >= duration) {
        if (settings.loop) {
          time_ = 0.0f;
          // Time 0 of the new loop lies outside EmitBetween's span, so its bursts are emitted
          // here.
          for (const ParticleBurst& burst : settings.bursts) {
            if (burst.time <= 0.0f) Emit(burst.count);
          }
        } else {
          emitting_ = false;
        }
      }
    }
  }
  // A finished effect keeps playing until its last particle is gone, including any emitted in this
  // step.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
