/*
 * Steps a launch pad through one timed run and checks gates, clouds and rocket at chosen moments.
 * The parts are wired while the pad is inactive, and activating it starts the sequence, so the
 * step counts add up from that point at 0.02 s a frame.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleEffect.hpp"
#include "game/lab/RiseRocket.hpp"
#include "tests/game/lab/LabFixture.hpp"

namespace lab_test {
namespace {

using engine::Vector3;

TEST(RiseRocketTest, GatesOpenAndCloseWhileTheRocketRisesInItsClouds) {
  Lab lab;
  engine::GameObject* pad = lab.engine.CreateObject("Launch pad");
  pad->SetActive(false);
  auto* rise = pad->AddComponent<game::RiseRocket>();
  // 0.5 s is 25 frames, so the 24 frames stepped first (0.48 s) end just before anything may move.
  rise->delayStart = 0.5f;
  rise->gateLeft = &lab.engine.CreateObject("Left", &pad->transform())->transform();
  rise->gateRight = &lab.engine.CreateObject("Right", &pad->transform())->transform();
  rise->rocket = &lab.engine.CreateObject("Rocket", &pad->transform())->transform();
  engine::GameObject* top = lab.engine.CreateObject("Top", &pad->transform());
  // Top and rocket share the pad as parent, so the rocket's local height can be compared directly
  // with this 6.
  top->transform().SetLocalPosition(Vector3(0.0f, 6.0f, 0.0f));
  rise->rocketMoveToTarget = &top->transform();
  auto* clouds = lab.engine.CreateObject("Clouds", &pad->transform())->AddComponent<engine::ParticleEffect>();
  clouds->settings.loop = true;
  rise->clouds = clouds;
  pad->SetActive(true);

  lab.Step(24);  // within the delay
  EXPECT_EQ(rise->gateLeft->localScale(), Vector3(1.0f));
  EXPECT_FALSE(rise->clouds->isPlaying());
  lab.Step(1);
  lab.Step(12);  // past 0.7 s: the rocket starts, the clouds with it
  EXPECT_TRUE(rise->clouds->isPlaying());
  lab.Step(38);  // 1.5 s: the gates stand open
  EXPECT_NEAR(rise->gateRight->localScale().x, 0.5f, 1e-3f);
  EXPECT_NEAR(rise->gateRight->localScale().z, 0.0f, 1e-3f);
  lab.Step(50);  // 2.5 s: closed again, and the rocket at the top
  EXPECT_NEAR(rise->gateLeft->localScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(rise->rocket->localPosition().y, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace lab_test
