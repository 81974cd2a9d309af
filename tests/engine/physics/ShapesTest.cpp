/*
 * Checks the collision geometry with tables of placed shapes: which pairs overlap, and where a ray
 * enters a shape. Make turns a table row into a collider on a new object; the overlap test
 * compares world shapes directly, while the ray test goes through PhysicsWorld. The last test
 * keeps one scene and varies mask, trigger option and active state to see which collider is found.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using namespace engine;

namespace {

// The defaults give a ball of radius 0.5, a capsule 2 high including its caps and a unit cube, so
// most rows name just a shape and a place. Rows are filled by position: reordering these members
// would silently change the tables.
struct Placed {
  ColliderShape shape;
  Vector3 position;
  Vector3 euler{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  Vector3 size{1.0f};
  Vector3 scale{1.0f};
};

Collider* Make(Engine& engine, const Placed& p) {
  GameObject* go = engine.CreateObject("shape");
  go->transform().SetPosition(p.position);
  go->transform().SetEulerAngles(p.euler);
  go->transform().SetLocalScale(p.scale);
  auto* c = go->AddComponent<Collider>(p.shape);
  c->radius = p.radius;
  c->height = p.height;
  c->size = p.size;
  return c;
}

struct OverlapCase {
  const char* name;
  Placed a, b;
  bool overlaps;
};

using S = ColliderShape;

// Many pairs sit close to the limit, such as balls of radius 0.5 at 0.99 and 1.01 where 1 is the
// limit. In ScaledSphereReaches a scale of 3 along x widens the radius to 1.5, and 1.5 + 0.5 = 2
// reaches past 1.9. In RotatedBoxesMissOnTheDiagonal the centres are 1.414 apart along the
// diagonal, while the boxes extend 0.854 and 0.5 that way, 1.354 together, so they miss.
const OverlapCase kOverlapCases[] = {
    {"SpheresTouching", {S::Sphere, {0, 0, 0}}, {S::Sphere, {0.99f, 0, 0}}, true},
    {"SpheresApart", {S::Sphere, {0, 0, 0}}, {S::Sphere, {1.01f, 0, 0}}, false},
    {"ScaledSphereReaches", {S::Sphere, {0, 0, 0}, {}, 0.5f, 2, {1, 1, 1}, {3, 1, 1}}, {S::Sphere, {1.9f, 0, 0}}, true},
    {"SphereNearBoxFace", {S::Sphere, {0.9f, 0, 0}}, {S::Box, {0, 0, 0}}, true},
    {"SphereOffBoxCorner", {S::Sphere, {0.9f, 0.9f, 0}}, {S::Box, {0, 0, 0}}, false},  // 0.566 from the corner
    {"SphereNearRotatedBoxCorner", {S::Sphere, {1.1f, 0, 0}}, {S::Box, {0, 0, 0}, {0, 45, 0}}, true},  // corner at 0.707
    {"BoxesSideBySide", {S::Box, {0, 0, 0}}, {S::Box, {0.99f, 0, 0}}, true},
    {"BoxesApart", {S::Box, {0, 0, 0}}, {S::Box, {1.01f, 0, 0}}, false},
    {"RotatedBoxCornerIntoBox", {S::Box, {0, 0, 0}}, {S::Box, {1.15f, 0, 0}, {0, 45, 0}}, true},  // 0.5 + 0.707
    {"RotatedBoxesMissOnTheDiagonal", {S::Box, {0, 0, 0}, {0, 45, 0}}, {S::Box, {1.0f, 1.0f, 0}, {0, 0, 45}}, false},
    {"UprightCapsuleTopTouchesSphere", {S::Capsule, {0, 0, 0}}, {S::Sphere, {0, 1.45f, 0}}, true},
    {"UprightCapsuleSideMissesSphere", {S::Capsule, {0, 0, 0}}, {S::Sphere, {1.05f, 0.5f, 0}}, false},
    {"CrossingCapsules", {S::Capsule, {0, 0, 0}}, {S::Capsule, {0, 0, 0.9f}, {0, 0, 90}}, true},
    {"ParallelCapsulesApart", {S::Capsule, {0, 0, 0}}, {S::Capsule, {1.1f, 0, 0}}, false},
    {"LyingCapsuleOverBox", {S::Capsule, {0, 0.95f, 0}, {0, 0, 90}}, {S::Box, {0, 0, 0}, {}, 0.5f, 2, {4, 1, 4}}, true},
    {"CapsuleEndMissesBoxCorner", {S::Capsule, {0.9f, 1.9f, 0}}, {S::Box, {0, 0, 0}}, false},
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

}  // namespace

TEST_P(OverlapTest, ShapesMeetWhenTheyShould) {
  Engine engine;
  const OverlapCase& c = GetParam();
  const WorldShape a = Make(engine, c.a)->ComputeWorldShape();
  const WorldShape b = Make(engine, c.b)->ComputeWorldShape();
  EXPECT_EQ(Overlap(a, b), c.overlaps);
  // Asked both ways round, since the answer must not depend on which shape comes first, also for
  // mixed pairs such as ball and box.
  EXPECT_EQ(Overlap(b, a), c.overlaps);
  if (c.overlaps) {
    // Checked for real contacts only, because the reverse does not hold: the bounds of
    // RotatedBoxesMissOnTheDiagonal overlap although the boxes miss.
    EXPECT_TRUE(a.bounds.Overlaps(b.bounds));  // the broad phase never hides a real contact
  }
}

// The row's name becomes part of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Pairs, OverlapTest, ::testing::ValuesIn(kOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RayCase {
  const char* name;
  Placed target;
  Ray ray;
  bool hits;
  // Distance and normal are read only for rows that hit; the others just fill them with zeros.
  float distance;
  Vector3 normal;
};

// Distances run from the ray's origin to the surface: a centre at 5 less half a width of 0.5 gives
// 4.5, and from y = 10 down to the capsule's top at 1 it is 9. A ray that starts inside a shape
// counts as a miss.
const RayCase kRayCases[] = {
    {"SphereFront", {S::Sphere, {0, 0, 5}}, {{0, 0, 0}, {0, 0, 1}}, true, 4.5f, {0, 0, -1}},
    {"BoxFront", {S::Box, {0, 0, 5}}, {{0, 0, 0}, {0, 0, 1}}, true, 4.5f, {0, 0, -1}},
    {"BoxFromAbove", {S::Box, {0, 0, 0}, {0, 30, 0}}, {{0.2f, 10, 0}, {0, -1, 0}}, true, 9.5f, {0, 1, 0}},
    {"CapsuleSide", {S::Capsule, {0, 0, 5}}, {{0, 0.3f, 0}, {0, 0, 1}}, true, 4.5f, {0, 0, -1}},
    {"CapsuleCap", {S::Capsule, {0, 0, 0}}, {{0, 10, 0}, {0, -1, 0}}, true, 9.0f, {0, 1, 0}},
    {"MissesBeside", {S::Sphere, {2, 0, 5}}, {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
    {"TooFar", {S::Box, {0, 0, 200}}, {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
    {"Behind", {S::Box, {0, 0, -5}}, {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
    {"StartsInside", {S::Sphere, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 1}}, false, 0, {}},
};

class RaycastTest : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestEntry) {
  Engine engine;
  const RayCase& c = GetParam();
  Collider* target = Make(engine, c.target);
  RaycastHit hit;
  // The range of 100 is what makes the box at 200 in TooFar a miss.
  ASSERT_EQ(PhysicsWorld::Of(engine).Raycast(c.ray, hit, 100.0f), c.hits);
  if (!c.hits) return;
  EXPECT_EQ(hit.collider, target);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_NEAR(math::Distance(hit.normal, c.normal), 0.0f, 1e-4f);
  EXPECT_NEAR(math::Distance(hit.point, c.ray.GetPoint(c.distance)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastTest, ::testing::ValuesIn(kRayCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastTest, NearestSolidOnTheMaskWins) {
  Engine engine;
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  // Three unit boxes stand in a row on the ray: a trigger at 2, a wall on layer 2 at 4 and another
  // wall at 8.
  Collider* trigger = Make(engine, {S::Box, {0, 0, 2}});
  trigger->isTrigger = true;
  Collider* nearWall = Make(engine, {S::Box, {0, 0, 4}});
  nearWall->gameObject().layer = 2;
  Collider* farWall = Make(engine, {S::Box, {0, 0, 8}});
  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  // Triggers are passed over unless asked for, so the nearer box at 2 is not reported.
  ASSERT_TRUE(world.Raycast(ray, hit));
  EXPECT_EQ(hit.collider, nearWall);
  // Clearing bit 2 takes out the wall on layer 2, and the ray goes on to the one at 8.
  ASSERT_TRUE(world.Raycast(ray, hit, 100.0f, PhysicsWorld::kAllLayers & ~(1u << 2)));
  EXPECT_EQ(hit.collider, farWall);
  // The last argument lets triggers count, which makes the box at 2 the nearest hit.
  ASSERT_TRUE(world.Raycast(ray, hit, 100.0f, PhysicsWorld::kAllLayers, true));
  EXPECT_EQ(hit.collider, trigger);
  // Takes effect on the next query, with no engine step in between.
  nearWall->gameObject().SetActive(false);
  ASSERT_TRUE(world.Raycast(ray, hit));
  EXPECT_EQ(hit.collider, farWall);

  // The sphere covers z from 2 to 4 and meets the trigger, which ends at 2.5. The near wall begins
  // at 3.5 but is inactive, and the far one begins at 7.5. Unlike Raycast, this query reports
  // triggers without being asked.
  const auto around = world.OverlapSphere(Vector3(0, 0, 3), 1.0f);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0], trigger);
}
