/*
 * Lets bodies fall, slide or hang in a small world and checks where they come to rest, when they
 * sleep and what wakes them. No test creates a floor: the ground at y = 0 is there without an
 * object for it. Drop builds the usual body, with a solid collider and a wide trigger; the tests
 * then change velocity, position, scale or colliders and step until a condition holds or the limit
 * is reached.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using testing_support::Step;
using testing_support::StepUntil;

namespace {

// The solid collider is added before the trigger, and the tests rely on that order:
// GetComponent<Collider>() has to return the solid one when they measure how the body stands.
Rigidbody* Drop(Engine& engine, ColliderShape shape, const Vector3& from) {
  GameObject* go = engine.CreateObject("product");
  go->transform().SetPosition(from);
  go->AddComponent<Collider>(shape)->radius = 0.5f;
  go->AddComponent<Collider>(ColliderShape::Sphere, true)->radius = 2.0f;  // pick-up trigger, not a support
  return go->AddComponent<Rigidbody>();
}

}  // namespace

class FallingBodyTest : public ::testing::TestWithParam<ColliderShape> {};

TEST_P(FallingBodyTest, ComesToRestOnTheGround) {
  Engine engine;
  Rigidbody* body = Drop(engine, GetParam(), Vector3(1, 5, 2));
  // 1e9 is above any height the body reaches, so the first sample after landing replaces it.
  float lowestAfterFirstImpact = 1e9f, highestBounce = 0.0f;
  bool landed = false;
  ASSERT_TRUE(StepUntil(engine, [&] {
    const float y = body->transform().position().y;
    // Heights count only from the first contact on; otherwise the drop height of 5 would pass for
    // the highest bounce.
    if (body->IsGrounded()) landed = true;
    if (landed) {
      lowestAfterFirstImpact = std::min(lowestAfterFirstImpact, y);
      highestBounce = std::max(highestBounce, y);
    }
    return body->IsSleeping();
  }, 600));
  const WorldShape shape = body->GetComponent<Collider>()->ComputeWorldShape();
  EXPECT_NEAR(shape.bounds.min.y, 0.0f, 2e-3f);  // standing on the ground, not in it
  EXPECT_GT(lowestAfterFirstImpact, -0.5f);
  // The shape was computed after the body fell asleep, so its centre is the resting height that a
  // bounce has to exceed.
  EXPECT_GT(highestBounce, shape.center.y + 0.05f);  // it bounced
  EXPECT_LT(highestBounce, 5.0f);
  // Falling asleep leaves a velocity of exactly zero, which is why this and the resting position
  // below are compared without tolerance.
  EXPECT_EQ(body->velocity(), Vector3(0.0f));
  EXPECT_NEAR(body->transform().position().x, 1.0f, 1e-4f);

  // It stays put, and wakes when pushed.
  const Vector3 rest = body->transform().position();
  Step(engine, 30);
  EXPECT_EQ(body->transform().position(), rest);
  body->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
  Step(engine, 5);
  EXPECT_GT(body->transform().position().y, rest.y);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallingBodyTest,
                         ::testing::Values(ColliderShape::Sphere, ColliderShape::Box, ColliderShape::Capsule));

TEST(RigidbodyTest, FrictionStopsASlidingBody) {
  Engine engine;
  Rigidbody* body = Drop(engine, ColliderShape::Box, Vector3(0, 0.5f, 0));
  body->SetVelocity(Vector3(3, 0, 0));
  ASSERT_TRUE(StepUntil(engine, [&] { return body->IsSleeping(); }, 300));
  // v^2 / (2 mu g) = 9 / (2 * 0.6 * 9.81) = 0.76
  EXPECT_NEAR(body->transform().position().x, 0.76f, 0.08f);
}

TEST(RigidbodyTest, KinematicAndDisabledBodiesStayWhereTheyArePut) {
  Engine engine;
  // Both bodies hang at height 3, clear of the ground, so gravity would visibly move them within
  // 60 steps.
  Rigidbody* kinematic = Drop(engine, ColliderShape::Sphere, Vector3(0, 3, 0));
  kinematic->isKinematic = true;
  Rigidbody* disabled = Drop(engine, ColliderShape::Sphere, Vector3(5, 3, 0));
  disabled->SetEnabled(false);
  Step(engine, 60);
  EXPECT_EQ(kinematic->transform().position(), Vector3(0, 3, 0));
  EXPECT_EQ(disabled->transform().position(), Vector3(5, 3, 0));
  // Disabling only suspends the body: once enabled again it falls from where it was left.
  disabled->SetEnabled(true);
  Step(engine, 10);
  EXPECT_LT(disabled->transform().position().y, 3.0f);
}

TEST(RigidbodyTest, ASleepingBodyLiftedOffTheGroundFallsAgain) {
  Engine engine;
  Rigidbody* body = Drop(engine, ColliderShape::Sphere, Vector3(0, 0.5f, 0));
  ASSERT_TRUE(StepUntil(engine, [&] { return body->IsSleeping(); }, 120));
  // Moved through the transform, without a call to the body, which has to notice by itself that it
  // no longer lies on the ground.
  body->transform().SetPosition(Vector3(0, 4, 0));
  Step(engine, 5);
  EXPECT_FALSE(body->IsSleeping());
  EXPECT_LT(body->transform().position().y, 4.0f);
}

// A body rests on the colliders it has at the time: the ones on its object and its active children,
// whenever they were added, moved under it or taken away.
TEST(RigidbodyTest, ABodyRestsOnTheCollidersItHasNow) {
  enum class Change { AddedAfterTheBody, MovedAway, MovedUnderIt, Deactivated, Disabled };
  struct Case {
    const char* what;
    Change change;
    float restingY;  // the body's own height once asleep
  };
  // With the ball in place its centre is 1 below the body and its radius 0.5, so the body rests at
  // 1.5. Without it only the trigger of radius 2 is left to rest on, which gives 2.0.
  const Case cases[] = {
      {"a child's ball added after the body", Change::AddedAfterTheBody, 1.5f},
      {"the child with the ball moved away", Change::MovedAway, 2.0f},
      {"a ball moved under the body from elsewhere", Change::MovedUnderIt, 1.5f},
      {"the child with the ball switched off", Change::Deactivated, 2.0f},
      {"the ball's collider disabled", Change::Disabled, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    GameObject* product = engine.CreateObject("product");
    product->transform().SetPosition(Vector3(0, 6, 0));
    // Only a wide pick-up trigger of its own: without the ball it rests on that.
    product->AddComponent<Collider>(ColliderShape::Sphere, true)->radius = 2.0f;
    GameObject* ball = engine.CreateObject("ball");
    // In the MovedUnderIt case the ball starts without a parent, so the local position set next is
    // its place in the world.
    if (c.change != Change::MovedUnderIt) ball->transform().SetParent(&product->transform(), false);
    ball->transform().SetLocalPosition(Vector3(0, -1, 0));
    Rigidbody* body = nullptr;
    if (c.change != Change::AddedAfterTheBody) body = product->AddComponent<Rigidbody>();
    auto* solid = ball->AddComponent<Collider>(ColliderShape::Sphere);
    solid->radius = 0.5f;
    if (!body) body = product->AddComponent<Rigidbody>();
    // Lets the body run with its first set of colliders, so that the change below meets a body
    // already falling.
    Step(engine, 2);
    switch (c.change) {
      case Change::MovedAway:
        ball->transform().SetParent(nullptr);
        break;
      case Change::MovedUnderIt:
        // Passing false keeps the local position, so the ball jumps to 1 below the body wherever
        // that has fallen to; keeping its world position would give another resting height.
        ball->transform().SetParent(&product->transform(), false);
        break;
      case Change::Deactivated:
        // Switches off the whole child object, while the next case disables just the collider and
        // leaves its object active. Both must end on the trigger.
        ball->SetActive(false);
        break;
      case Change::Disabled:
        solid->SetEnabled(false);
        break;
      case Change::AddedAfterTheBody:
        break;
    }
    ASSERT_TRUE(StepUntil(
        engine, [&] { return body->IsSleeping(); }, 600));
    EXPECT_NEAR(body->transform().position().y, c.restingY, 2e-3f);
  }
}

TEST(RigidbodyTest, ASleepingBodyMadeSmallerSettlesAgain) {
  Engine engine;
  Rigidbody* body = Drop(engine, ColliderShape::Sphere, Vector3(0, 0.5f, 0));
  ASSERT_TRUE(StepUntil(
      engine, [&] { return body->IsSleeping(); }, 120));
  // Shows that the body does not wake on its own, so the waking below comes from the new scale.
  Step(engine, 20);
  EXPECT_TRUE(body->IsSleeping()) << "left alone, it sleeps on";
  // The radius shrinks from 0.5 to 0.25 around a centre still at 0.5, which leaves a gap of 0.25
  // under the ball.
  body->transform().SetLocalScale(Vector3(0.5f));  // its ball's bottom is now above the ground
  // Waits for the waking first; without this the wait for sleep below would succeed at once on the
  // old sleep and the body would be measured in the air.
  ASSERT_TRUE(StepUntil(
      engine, [&] { return !body->IsSleeping(); }, 5));
  ASSERT_TRUE(StepUntil(
      engine, [&] { return body->IsSleeping(); }, 300));
  EXPECT_NEAR(body->GetComponent<Collider>()->ComputeWorldShape().bounds.min.y, 0.0f, 2e-3f);
}
