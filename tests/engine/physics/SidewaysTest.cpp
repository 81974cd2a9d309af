// Walkers kept out of solid colliders sideways: where they end up, what does not stop them, and
// that a walk into a wall slides along it and never passes it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Sideways.hpp"

using namespace engine;

namespace {

constexpr float kRadius = 0.4f;
constexpr int kSolidLayer = 11;
constexpr std::uint32_t kSolids = 1u << kSolidLayer;

Collider* Solid(Engine& engine, ColliderShape shape, const Vector3& at, const Vector3& size, float yaw = 0.0f,
                bool trigger = false, int layer = kSolidLayer) {
  GameObject* object = engine.CreateObject("solid");
  object->layer = layer;
  object->transform().SetPosition(at);
  object->transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
  auto* collider = object->AddComponent<Collider>(shape, trigger);
  collider->size = size;
  collider->radius = size.x * 0.5f;
  collider->height = size.y;
  return collider;
}

struct ExitCase {
  const char* name;
  ColliderShape shape;
  Vector3 size;
  float yaw;
  Vector3 walker;  // where the walker stands (its middle, at hip height)
  Vector3 after;   // where it must end up
};

using S = ColliderShape;

// A 2 x 2 x 2 solid standing on the ground at the origin (its middle at y = 1).
const ExitCase kExitCases[] = {
    {"ClearOfTheBoxStaysPut", S::Box, {2, 2, 2}, 0, {2.0f, 0.5f, 0.0f}, {2.0f, 0.5f, 0.0f}},
    {"TouchingTheFaceLeavesToRadius", S::Box, {2, 2, 2}, 0, {1.2f, 0.5f, 0.3f}, {1.4f, 0.5f, 0.3f}},
    {"MiddleInsideLeavesByTheNearestFace", S::Box, {2, 2, 2}, 0, {0.2f, 0.5f, -0.7f}, {0.2f, 0.5f, -1.4f}},
    {"OffTheCornerLeavesDiagonally", S::Box, {2, 2, 2}, 0, {1.2f, 0.5f, 1.2f},
     {1.0f + kRadius / std::sqrt(2.0f), 0.5f, 1.0f + kRadius / std::sqrt(2.0f)}},
    {"TurnedBoxPushesAlongItsOwnAxis", S::Box, {2, 2, 2}, 45, {1.5f, 0.5f, 0.0f},
     {std::sqrt(2.0f) + kRadius, 0.5f, 0.0f}},
    {"AboveTheBoxIsNotInIt", S::Box, {2, 2, 2}, 0, {0.5f, 3.0f, 0.0f}, {0.5f, 3.0f, 0.0f}},
    {"RoundPostPushesRadially", S::Capsule, {1, 2, 1}, 0, {0.0f, 0.5f, 0.6f}, {0.0f, 0.5f, 0.5f + kRadius}},
    {"LowSphereStillBlocks", S::Sphere, {2, 2, 2}, 0, {-1.2f, 1.0f, 0.0f}, {-1.0f - kRadius, 1.0f, 0.0f}},
};

class SidewaysExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(SidewaysExitTest, EndsWhereExpected) {
  const ExitCase& c = GetParam();
  Engine engine;
  Collider* solid = Solid(engine, c.shape, Vector3(0.0f, 1.0f, 0.0f), c.size, c.yaw);
  const Vector3 after = c.walker + SidewaysExit(solid->ComputeWorldShape(), c.walker, kRadius);
  EXPECT_NEAR(after.x, c.after.x, 1e-4f);
  EXPECT_EQ(after.y, c.walker.y) << "only sideways";
  EXPECT_NEAR(after.z, c.after.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SidewaysExitTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PushOutSideways, OnlySolidCollidersOfTheGivenLayersBlock) {
  Engine engine;
  auto& world = PhysicsWorld::Of(engine);
  Solid(engine, S::Box, Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f), 0.0f, /*trigger=*/true);
  Solid(engine, S::Box, Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f), 0.0f, false, /*layer=*/3);
  const Vector3 inside(0.5f, 0.5f, 0.0f);
  EXPECT_EQ(world.PushOutSideways(inside, kRadius, kSolids), inside);
  EXPECT_NE(world.PushOutSideways(inside, kRadius, 1u << 3), inside);
}

TEST(PushOutSideways, InTheCornerOfTwoWallsBothHold) {
  Engine engine;
  auto& world = PhysicsWorld::Of(engine);
  Solid(engine, S::Box, Vector3(0.0f, 1.0f, 5.0f), Vector3(10.0f, 2.0f, 1.0f));  // z from 4.5
  Solid(engine, S::Box, Vector3(5.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 10.0f));  // x from 4.5
  const Vector3 after = world.PushOutSideways(Vector3(4.3f, 0.5f, 4.3f), kRadius, kSolids);
  EXPECT_LE(after.x, 4.5f - kRadius + 1e-4f);
  EXPECT_LE(after.z, 4.5f - kRadius + 1e-4f);
}

// A walk of fixed steps at 30 degrees into a wall: the walker never gets past it and keeps
// sliding along it at the speed of the step's share along the wall.
TEST(PushOutSideways, AWalkIntoAThinFenceSlidesAlongItAndNeverPassesIt) {
  Engine engine;
  auto& world = PhysicsWorld::Of(engine);
  Solid(engine, S::Box, Vector3(0.0f, 0.5f, 2.0f), Vector3(40.0f, 1.0f, 0.12f));
  const Vector3 step = Vector3(std::sin(glm::radians(30.0f)), 0.0f, std::cos(glm::radians(30.0f))) * 0.16f;
  Vector3 at(0.0f, 0.5f, 0.0f);
  for (int i = 0; i < 100; ++i) {
    at = world.PushOutSideways(at + step, kRadius, kSolids);
    ASSERT_LT(at.z, 2.0f - 0.06f - kRadius + 1e-4f) << "step " << i;
  }
  EXPECT_NEAR(at.x, 100.0f * step.x, 1e-3f) << "slides at full speed along the wall";
}

}  // namespace
