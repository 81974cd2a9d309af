#pragma once
// A simple particle emitter: bursts at set times and a steady rate, particles that fly straight
// (with optional gravity), fade from startColor to endColor and scale from startSize to
// startSize * endSizeFactor over their lifetime. Particles live in world space, so moving the
// emitter leaves the ones already emitted behind. Randomness comes from the engine's generator.
//
// Play() restarts the effect from its time 0 (bursts at time 0 come at once). Stop() ends the
// emission at once: isPlaying() is false from then on, and the particles already out live out
// their lifetime (StopAndClear() removes them too). A non-looping effect stops emitting after
// `duration` and stops playing once its last particle is gone. The effect advances in Update with
// the frame's scaled time, so an inactive or disabled effect is frozen.
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Pool.hpp"
#include "engine/math/Math.hpp"

namespace engine {

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Color color{1.0f};
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds after Play
  int count = 1;
};

enum class EmitterShape { Point, Sphere, Cone };

struct ParticleSettings {
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  float rateOverTime = 0.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  float minLifetime = 1.0f, maxLifetime = 1.0f;
  float minSpeed = 1.0f, maxSpeed = 1.0f;
  float minSize = 0.2f, maxSize = 0.2f;
  Color startColor{1.0f};
  Color endColor{1.0f};
  float endSizeFactor = 1.0f;
  float gravity = 0.0f;  // units per second squared, pulling along -y
  EmitterShape shape = EmitterShape::Sphere;
  float radius = 0.0f;      // spawn radius around the emitter (Sphere, Cone)
  float coneAngle = 25.0f;  // degrees around the object's forward axis (Cone)
  int maxParticles = 500;
};

class ParticleEffect : public Component {
 public:
  ParticleEffect() = default;
  explicit ParticleEffect(ParticleSettings settings) : settings(std::move(settings)) {}

  ParticleSettings settings;

  void Play();
  void Stop();
  void StopAndClear();
  void Clear() { particles_.clear(); }
  // Emits count particles now, whether or not the effect plays.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Playing or with particles still out.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float time() const { return time_; }  // seconds since Play, within the current loop
  const PooledVector<Particle>& particles() const { return particles_; }

  // Advances the simulation by dt seconds (Update calls it with the frame's time).
  void Simulate(float dt);

 protected:
  void Awake() override;
  void Update(float deltaTime) override { Simulate(deltaTime); }

 private:
  void EmitBetween(float from, float to);
  void Spawn();

  PooledVector<Particle> particles_;  // pooled: effects come and go with their objects
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
