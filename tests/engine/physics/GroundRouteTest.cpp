// Ways around solid colliders: straight when nothing is in the way, round a wall without touching
// it, to the nearest free point when the goal is inside a solid, none out of a closed pen.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/physics/GroundRoute.hpp"
#include "engine/physics/Sideways.hpp"

using namespace engine;

namespace {

constexpr int kLayer = 11;
constexpr std::uint32_t kMask = 1u << kLayer;

void Wall(Engine& engine, const Vector3& at, const Vector3& size) {
  GameObject* object = engine.CreateObject("wall");
  object->layer = kLayer;
  object->transform().SetPosition(at);
  object->AddComponent<Collider>(ColliderShape::Box)->size = size;
}

// Walks the route in small steps: no point of it may be inside a solid.
void ExpectClear(const PhysicsWorld& world, const Vector3& from, const std::vector<Vector3>& route) {
  std::vector<WorldShape> solids;
  world.SolidShapes(kMask, solids);
  Vector3 at = from;
  for (const Vector3& corner : route) {
    for (int i = 1; i <= 50; ++i) {
      const Vector3 p = glm::mix(at, corner, static_cast<float>(i) / 50.0f) + Vector3(0.0f, 0.5f, 0.0f);
      for (const WorldShape& solid : solids) ASSERT_EQ(SidewaysExit(solid, p, 0.3f), Vector3(0.0f));
    }
    at = corner;
  }
}

TEST(GroundRoute, StraightWhenFreeAndRoundAWallWithoutTouchingIt) {
  Engine engine;
  auto& world = PhysicsWorld::Of(engine);
  const Vector3 from(0.0f, 0.0f, -5.0f), to(0.0f, 0.0f, 5.0f);
  const auto straight = FindGroundRoute(world, from, to, kMask);
  ASSERT_EQ(straight.size(), 1u);
  EXPECT_EQ(straight.back(), to);

  Wall(engine, Vector3(0.0f, 1.0f, 0.0f), Vector3(8.0f, 2.0f, 1.0f));
  const auto round = FindGroundRoute(world, from, to, kMask);
  ASSERT_GE(round.size(), 2u);
  EXPECT_EQ(round.back(), to);
  ExpectClear(world, from, round);
}

TEST(GroundRoute, AGoalInsideASolidEndsBesideItAndAClosedPenHasNoWayOut) {
  Engine engine;
  auto& world = PhysicsWorld::Of(engine);
  Wall(engine, Vector3(0.0f, 1.0f, 6.0f), Vector3(4.0f, 2.0f, 4.0f));
  // The goal lies just behind the block's front face: the way ends in front of that face.
  const auto beside = FindGroundRoute(world, Vector3(0.0f), Vector3(0.0f, 0.0f, 4.5f), kMask);
  ASSERT_FALSE(beside.empty());
  EXPECT_LT(beside.back().z, 4.0f - 0.3f);
  EXPECT_GT(beside.back().z, 2.5f) << "the nearest free point, not any";
  EXPECT_NEAR(beside.back().x, 0.0f, 0.5f);

  // A pen of four walls around the origin.
  Wall(engine, Vector3(0.0f, 1.0f, -3.0f), Vector3(7.0f, 2.0f, 1.0f));
  Wall(engine, Vector3(0.0f, 1.0f, 3.0f), Vector3(7.0f, 2.0f, 1.0f));
  Wall(engine, Vector3(-3.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 7.0f));
  Wall(engine, Vector3(3.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 7.0f));
  EXPECT_TRUE(FindGroundRoute(world, Vector3(0.0f), Vector3(10.0f, 0.0f, 0.0f), kMask).empty());
}

}  // namespace
