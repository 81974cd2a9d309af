/*
 * Tests the two-bone solver at two levels, then the belt mesh builder. SolveTwoBone is called with
 * plain positions and bone lengths, and its pose is checked by geometry. ArmFixture puts a
 * TwoBoneIK on a chain of objects, and its tests move the target, step the engine and read the
 * transforms back. The mesh test builds a strip from a BezierPath and checks vertices, texture
 * coordinates and the empty case.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/path/BeltMesh.hpp"
#include "engine/path/BezierPath.hpp"
#include "engine/path/TwoBoneIK.hpp"
#include "tests/support/TestSupport.hpp"

using engine::Vector3;
namespace math = engine::math;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(SolveTwoBone, ReachableTargetsKeepBoneLengthsAndBendTowardsTheHint) {
  struct Case {
    Vector3 target;
    Vector3 hint;
  };
  const Vector3 root{0.0f, 1.0f, 0.0f};
  // With bones of 1.5 and 1.25 the end can be between 0.25 and 2.75 from the root. The targets
  // stay inside that range: the second is nearly at full stretch, sqrt(1 + 6.25) = 2.69, and the
  // last is folded close, sqrt(0.09 + 0.04) = 0.36.
  for (const Case& c : {Case{{1.0f, 1.0f, 1.0f}, {0.0f, 5.0f, 0.0f}}, Case{{0.0f, 0.0f, 2.5f}, {0.0f, 3.0f, 0.0f}},
                        Case{{-1.5f, 2.0f, 0.5f}, {-2.0f, 0.0f, 0.0f}}, Case{{0.3f, 1.2f, 0.0f}, {0.0f, 1.0f, 4.0f}}}) {
    const auto pose = engine::SolveTwoBone(root, 1.5f, 1.25f, c.target, c.hint, root + math::Up());
    EXPECT_TRUE(pose.reached);
    ExpectNear(pose.end, c.target);
    EXPECT_NEAR(math::Distance(root, pose.middle), 1.5f, 1e-3f);
    EXPECT_NEAR(math::Distance(pose.middle, pose.end), 1.25f, 1e-3f);
    // The elbow lies on the hint's side of the line root-target.
    const Vector3 axis = math::Normalized(c.target - root);
    // Removing the part along root-target leaves only the sideways offsets, so a positive dot
    // product means that elbow and hint are less than 90 degrees apart around that line.
    const Vector3 elbowSide = math::ProjectOnPlane(pose.middle - root, axis);
    const Vector3 hintSide = math::ProjectOnPlane(c.hint - root, axis);
    EXPECT_GT(glm::dot(elbowSide, hintSide), 0.0f);
  }
}

TEST(SolveTwoBone, TargetOutOfReachStretchesTheChainTowardsIt) {
  // The reach is 1 + 1 = 2 and the target is 10 away, so both bones line up on +x with their ends
  // at 1 and 2.
  const auto pose =
      engine::SolveTwoBone({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {10.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
  EXPECT_FALSE(pose.reached);
  ExpectNear(pose.middle, {1.0f, 0.0f, 0.0f});
  ExpectNear(pose.end, {2.0f, 0.0f, 0.0f});
  // A hint on the line itself (and a target on the root) still gives a finite pose.
  const auto folded =
      engine::SolveTwoBone({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
  // Everything coincides with the root, so the input gives no direction at all; dividing by such a
  // zero length would show up here as NaN or infinity.
  EXPECT_TRUE(std::isfinite(folded.middle.x) && std::isfinite(folded.end.y));
}

// An arm of three objects: shoulder at 1 m height, elbow 1 m up, hand 1 m further up.
struct ArmFixture : ::testing::Test {
  // Members are built in the order declared: the engine must come before the objects it creates,
  // and each parent before its child.
  engine::Engine engine;
  engine::GameObject* shoulder = engine.CreateObject("Shoulder");
  engine::GameObject* elbow = engine.CreateObject("Elbow", &shoulder->transform());
  engine::GameObject* hand = engine.CreateObject("Hand", &elbow->transform());
  engine::GameObject* target = engine.CreateObject("Target");
  engine::TwoBoneIK* ik = nullptr;

  void SetUp() override {
    shoulder->transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Local offsets of length 1 make both bones 1 long, which gives the hand a reach of 2 around
    // the shoulder.
    elbow->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    hand->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    ik = shoulder->AddComponent<engine::TwoBoneIK>();
    ik->upper = &shoulder->transform();
    ik->lower = &elbow->transform();
    ik->end = &hand->transform();
    // The hint is left unset here; only ElbowPointsAtTheHint assigns one.
    ik->target = &target->transform();
  }
};

TEST_F(ArmFixture, HandFollowsAMovingTargetEveryFrame) {
  // Each goal is within the reach of 2 from the shoulder at height 1; the farthest, (0, 2.2, -1),
  // is sqrt(1.44 + 1) = 1.56 away.
  for (const Vector3& goal : {Vector3{1.0f, 1.5f, 0.5f}, Vector3{-0.5f, 0.5f, 1.2f}, Vector3{0.0f, 2.2f, -1.0f}}) {
    target->transform().SetPosition(goal);
    // A single step has to be enough, as the arm is solved anew in each frame.
    testing_support::Step(engine, 1);
    ExpectNear(hand->transform().position(), goal, 2e-3f);
    // Stretching a bone would also bring the hand to the goal, so the lengths are checked as well.
    EXPECT_NEAR(math::Distance(shoulder->transform().position(), elbow->transform().position()), 1.0f, 1e-3f);
    EXPECT_NEAR(math::Distance(elbow->transform().position(), hand->transform().position()), 1.0f, 1e-3f);
  }
}

TEST_F(ArmFixture, ElbowPointsAtTheHint) {
  engine::GameObject* hint = engine.CreateObject("Hint");
  hint->transform().SetPosition({0.0f, 1.0f, -5.0f});
  ik->hint = &hint->transform();
  target->transform().SetPosition({1.2f, 1.0f, 0.0f});
  testing_support::Step(engine, 1);
  // The target is 1.2 away, so the elbow sits sqrt(1 - 0.6 * 0.6) = 0.8 off the middle of the
  // line. The hint at z = -5 turns that bend towards -z.
  EXPECT_LT(elbow->transform().position().z, -0.1f);
}

TEST(BeltMesh, StripFollowsThePathAndItsTextureRunsAgainstTravel) {
  engine::Engine engine;
  engine::GameObject* belt = engine.CreateObject("Belt");
  belt->transform().SetPosition({5.0f, 0.0f, 0.0f});
  auto* path = belt->AddComponent<engine::BezierPath>();
  path->SetThroughPoints({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}});
  engine::BeltShape shape;
  shape.width = 1.0f;
  shape.textureLength = 2.0f;
  const auto mesh = engine::BuildBeltMesh(*path, shape);
  ASSERT_EQ(mesh->positions.size(), mesh->uvs.size());
  // 34 vertices: 17 pairs across the belt, at both ends and at the 15 cuts between them.
  ASSERT_EQ(mesh->positions.size(), 2u * (4u * 4u + 1u));
  // Local space: the first pair straddles the start, the last the end, one width apart.
  ExpectNear(mesh->positions.front(), {-0.5f, 0.0f, 0.0f});
  // The object's own x of 5 does not appear, as the vertices are relative to it.
  ExpectNear(mesh->positions.back(), {0.5f, 0.0f, 4.0f});
  EXPECT_NEAR(mesh->uvs.back().y, -2.0f, 1e-4f);  // 4 units of a texture 2 units long
  EXPECT_EQ(mesh->indices.size() % 3, 0u);

  // A single point has no length to cover; the builder then returns a mesh without vertices, not a
  // null pointer.
  path->SetThroughPoints({{0.0f, 0.0f, 0.0f}});
  EXPECT_TRUE(engine::BuildBeltMesh(*path, shape)->positions.empty());
}

}  // namespace
