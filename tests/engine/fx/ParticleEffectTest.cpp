/*
 * Drives particle effects through a real engine and checks how many particles exist, how they move
 * and when the effect counts as playing. The tests build a ParticleSettings, hand it to an effect
 * component on a new object and advance time by whole frames, or by none where the result is due
 * at once. Lifetimes and rates are chosen so that the expected count follows from simple
 * arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using testing_support::Step;

namespace {

// Minimum and maximum lifetime are equal, so the whole burst dies together and counts stay exact;
// other settings keep their defaults.
ParticleSettings Burst(int count, float lifetime = 1.0f) {
  ParticleSettings s;
  s.bursts = {{0.0f, count}};
  s.minLifetime = s.maxLifetime = lifetime;
  return s;
}

}  // namespace

// No frame is stepped here: the burst at time 0 has to come out inside Play itself.
TEST(ParticleEffectTest, BurstAtTimeZeroComesOutOnPlay) {
  Engine engine;
  auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>(Burst(12));
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->particles().empty());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particles().size(), 12u);
}

TEST(ParticleEffectTest, PlayOnAwakeStartsByItself) {
  Engine engine;
  ParticleSettings s = Burst(3);
  s.playOnAwake = true;
  auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>(s);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particles().size(), 3u);
}

TEST(ParticleEffectTest, ParticlesFlyFadeAndDieAfterTheirLifetime) {
  Engine engine;
  ParticleSettings s = Burst(5, 0.5f);
  // Emission ends at 0.2 s, well before the particles die at 0.5 s, so the effect has to go on
  // playing for its particles alone.
  s.duration = 0.2f;
  s.minSpeed = s.maxSpeed = 2.0f;
  s.startColor = Color(1, 1, 1, 1);
  s.endColor = Color(1, 1, 1, 0);
  s.endSizeFactor = 0.0f;
  GameObject* go = engine.CreateObject("fx");
  go->transform().SetPosition(Vector3(3, 1, 0));
  auto* fx = go->AddComponent<ParticleEffect>(s);
  fx->Play();

  Step(engine, 15);  // 0.25 s: half their life
  ASSERT_EQ(fx->particles().size(), 5u);
  for (const Particle& p : fx->particles()) {
    // Speed 2 for 0.25 s gives a distance of 0.5; alpha runs from 1 to 0 and size from full to 0,
    // so both are at half.
    EXPECT_NEAR(math::Distance(p.position, Vector3(3, 1, 0)), 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(p.size, 0.5f * p.startSize, 1e-4f);
  }
  // 31 frames are about 0.517 s, one frame past the lifetime, so rounding at exactly 0.5 s does
  // not matter.
  Step(engine, 16);
  EXPECT_TRUE(fx->particles().empty());
  EXPECT_FALSE(fx->isPlaying());  // a one-shot ends with its last particle
}

TEST(ParticleEffectTest, SteadyRateEmitsItsCountPerSecond) {
  Engine engine;
  ParticleSettings s;
  s.loop = true;
  s.rateOverTime = 30.0f;
  // Nothing dies within the 2 s, so the live count equals the emitted count: 30 × 2 = 60.
  s.minLifetime = s.maxLifetime = 10.0f;
  auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>(s);
  fx->Play();
  Step(engine, 120);  // 2 s
  EXPECT_NEAR(static_cast<double>(fx->particles().size()), 60.0, 1.0);
}

TEST(ParticleEffectTest, StopEndsEmissionAtOnceButLetsParticlesLiveOut) {
  Engine engine;
  ParticleSettings s;
  s.loop = true;
  s.rateOverTime = 60.0f;
  s.minLifetime = s.maxLifetime = 0.5f;
  auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>(s);
  fx->Play();
  Step(engine, 30);
  const size_t out = fx->particles().size();
  ASSERT_GT(out, 0u);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive());
  Step(engine, 1);
  EXPECT_LE(fx->particles().size(), out);
  // With the frame before, 31 frames have passed since Stop, longer than the 0.5 s the youngest
  // particle can live.
  Step(engine, 30);
  EXPECT_TRUE(fx->particles().empty());
  EXPECT_FALSE(fx->IsAlive());

  fx->Play();
  Step(engine, 10);
  fx->StopAndClear();
  EXPECT_TRUE(fx->particles().empty());
}

// A looping effect bursts once per loop however the frames fall.
class LoopingBurstTest : public ::testing::TestWithParam<float> {};

TEST_P(LoopingBurstTest, EachLoopBurstsOnce) {
  Engine engine;
  ParticleSettings s;
  s.loop = true;
  s.duration = 1.0f;
  s.bursts = {{0.0f, 2}, {0.5f, 3}};
  // Particles outlive the run, so their number is the sum of all bursts.
  s.minLifetime = s.maxLifetime = 100.0f;
  auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>(s);
  fx->Play();
  const float dt = GetParam();
  // The three frame times give 195, 23 and 13 frames. Each run ends between 3.0 and 3.5 s, after
  // the fourth loop's first burst and before its middle one.
  const int frames = static_cast<int>(std::lround(3.25 / dt));
  Step(engine, frames, dt);
  // Loops started at 0, 1, 2 and 3 s: four times 2; middle bursts at 0.5, 1.5 and 2.5 s: three times 3.
  EXPECT_EQ(fx->particles().size(), 4u * 2u + 3u * 3u);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, LoopingBurstTest, ::testing::Values(1.0f / 60.0f, 1.0f / 7.0f, 0.25f));

TEST(ParticleEffectTest, SameSeedGivesTheSameParticles) {
  auto run = [] {
    Engine engine(42);
    ParticleSettings s = Burst(4);
    // A real speed range makes the positions depend on random draws, not only on the settings.
    s.minSpeed = 1.0f;
    s.maxSpeed = 3.0f;
    auto* fx = engine.CreateObject("fx")->AddComponent<ParticleEffect>(s);
    fx->Play();
    Step(engine, 3);
    std::vector<Vector3> positions;
    for (const Particle& p : fx->particles()) positions.push_back(p.position);
    return positions;
  };
  EXPECT_EQ(run(), run());
}

TEST(ParticleEffectTest, ConeEmitsAlongTheObjectsForward) {
  Engine engine;
  ParticleSettings s = Burst(50);
  s.shape = EmitterShape::Cone;
  s.coneAngle = 20.0f;
  GameObject* go = engine.CreateObject("flame");
  go->transform().SetRotation(math::LookRotation(math::Down()));
  auto* fx = go->AddComponent<ParticleEffect>(s);
  fx->Play();
  // The angle is measured from the axis to one side, and the velocities are read as emitted,
  // before any frame runs.
  for (const Particle& p : fx->particles()) {
    EXPECT_LE(math::Angle(p.velocity, math::Down()), 20.0f + 1e-3f);
  }
}
