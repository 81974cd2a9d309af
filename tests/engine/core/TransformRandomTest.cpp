/*
 * Checks the transform hierarchy, the rotation math and the random generator. The transform tests
 * build short parent chains and compare their world poses with values worked out by hand or with
 * matrices multiplied afresh. Those values rest on the axis directions and turning order that the
 * Euler test pins down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/core/Engine.hpp"

using engine::Engine;
using engine::Quaternion;
using engine::Vector3;
namespace m = engine::math;

namespace {
// The tolerance bounds the distance between the two points, not each component on its own, and
// leaves room for float rounding.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
  EXPECT_LT(glm::distance(a, b), tolerance) << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << ","
                                            << b.y << "," << b.z << ")";
}
}  // namespace

TEST(Transform, WorldPoseThroughAParent) {
  Engine world;
  auto& parent = world.CreateObject("parent")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(m::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  auto& child = world.CreateObject("child", &parent)->transform();
  child.SetLocalPosition({0, 0, 1});
  // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), {1, 0, 0});
  // The point lies 4 above the parent. The turn about y leaves that height alone and the scale of
  // 2 halves it, giving a local y of 2.
  child.SetPosition({10, 4, 0});
  ExpectNear(child.localPosition(), {0, 2, 0});
  ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalValues) {
  Engine world;
  auto& parent = world.CreateObject("parent")->transform();
  parent.SetPosition({5, 0, 0});
  parent.SetRotation(m::Euler(0, 180, 0));
  auto& kept = world.CreateObject("kept")->transform();
  kept.SetPosition({1, 2, 3});
  // With true the world pose stays and the local values are worked out anew against the parent.
  kept.SetParent(&parent, true);
  ExpectNear(kept.position(), {1, 2, 3});
  EXPECT_LT(m::Angle(kept.rotation(), m::Identity()), 0.01f);

  auto& local = world.CreateObject("local")->transform();
  local.SetPosition({1, 2, 3});
  // With false the local values stay and the world pose moves: the half turn about y makes (-1, 2,
  // -3) of (1, 2, 3), and the parent's 5 along x gives (4, 2, -3).
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {1, 2, 3});
  ExpectNear(local.position(), {4, 2, -3});

  local.SetParent(nullptr, true);
  ExpectNear(local.position(), {4, 2, -3});
  // Only the first object is still a child, so the parent's own list was updated too.
  EXPECT_EQ(parent.childCount(), 1u);
}

// The world matrix is remembered: every change of the transform, of a parent above it or of the
// hierarchy must be seen by the next question, exactly as if it were worked out afresh.
TEST(Transform, TheRememberedWorldMatrixFollowsEveryChange) {
  Engine world;
  auto& top = world.CreateObject("top")->transform();
  auto& middle = world.CreateObject("middle", &top)->transform();
  auto& leaf = world.CreateObject("leaf", &middle)->transform();
  auto& other = world.CreateObject("other")->transform();
  other.SetPosition({-3, 1, 2});
  leaf.SetLocalPosition({0, 0, 1});
  const auto afresh = [](const engine::Transform& t) {
    engine::Matrix4 m = t.LocalMatrix();
    // Walks from the transform up to its root with each parent's matrix on the left, using local
    // matrices alone so that no remembered world matrix takes part.
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
    return m;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes are applied in this order and build on each other; the later ones rely on the leaf
  // and middle being where the earlier ones left them.
  const Change changes[] = {
      {"the leaf's local position", [&] { leaf.SetLocalPosition({1, 2, 3}); }},
      {"the leaf's local rotation", [&] { leaf.SetLocalRotation(m::Euler(10, 20, 30)); }},
      {"the leaf's local scale", [&] { leaf.SetLocalScale({2, 1, 1}); }},
      {"the leaf's local angles", [&] { leaf.SetLocalEulerAngles({0, 45, 0}); }},
      {"the leaf's local pose", [&] { leaf.SetLocalPositionAndRotation({0, 1, 0}, m::Euler(0, 0, 90)); }},
      {"the middle's local position", [&] { middle.SetLocalPosition({0, 5, 0}); }},
      {"the top's world position", [&] { top.SetPosition({7, 0, 0}); }},
      {"the top's world rotation", [&] { top.SetRotation(m::Euler(0, 90, 0)); }},
      {"the top's scale", [&] { top.SetLocalScale({3, 3, 3}); }},
      {"the middle turned", [&] { middle.Rotate({0, 30, 0}); }},
      {"the middle moved", [&] { middle.Translate({1, 0, 0}, engine::Space::World); }},
      {"the leaf under another parent, keeping its pose", [&] { leaf.SetParent(&other, true); }},
      {"the leaf under the middle again, keeping its local values", [&] { leaf.SetParent(&middle, false); }},
      {"the middle taken from the top", [&] { middle.SetParent(nullptr, false); }},
  };
  // The matrix is asked for before each change because one that was not yet remembered would be
  // worked out afresh anyway, and a missed update would go unseen.
  for (const Change& change : changes) {
    (void)leaf.LocalToWorldMatrix();  // remembered before the change
    change.apply();
    // Compared with == instead of a tolerance, so even a small difference from the fresh product
    // fails.
    EXPECT_EQ(leaf.LocalToWorldMatrix(), afresh(leaf)) << change.what;
    // A transform's own rotation and scale don't move its origin, so its position needs only the
    // parent's matrix. At a root, local and world position are the same.
    const engine::Vector3 position =
        leaf.parent() ? m::TransformPoint(afresh(*leaf.parent()), leaf.localPosition()) : leaf.localPosition();
    EXPECT_EQ(leaf.position(), position) << change.what;
  }
}

TEST(Transform, RefusesToParentUnderItsOwnChild) {
  Engine world;
  auto& a = world.CreateObject("a")->transform();
  auto& b = world.CreateObject("b", &a)->transform();
  // This would close a loop, in which a walk up the parents, like the one in the test above, would
  // not end. The call changes neither link.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(Math, EulerTurnsZThenXThenY) {
  // 90 about y turns forward to right.
  ExpectNear(m::Euler(0, 90, 0) * m::Forward(), m::Right());
  // 90 about x turns forward down (left-handed, y up).
  ExpectNear(m::Euler(90, 0, 0) * m::Forward(), m::Down());
  // z first: right turns to up under z=90, then y=90 leaves up alone.
  ExpectNear(m::Euler(0, 90, 90) * m::Right(), m::Up());
  // A round trip through the quaternion. The x angle stays well away from 90 degrees, where
  // different y and z angles can give the same rotation; the looser tolerance is in degrees.
  const Vector3 angles(30, 45, 60);
  ExpectNear(m::EulerAngles(m::Euler(angles)), angles, 1e-2f);
}

TEST(Math, LookRotationAndRotateTowards) {
  // The direction has a length of about 1.41, so it need not be normalized by the caller.
  const Quaternion look = m::LookRotation({1, 0, 1});
  ExpectNear(look * m::Forward(), glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(look * m::Up(), m::Up());
  // The target is 90 degrees away and the step is limited to 30, so the result lies a third of the
  // way there.
  const Quaternion step = m::RotateTowards(m::Identity(), m::Euler(0, 90, 0), 30.0f);
  EXPECT_NEAR(m::Angle(m::Identity(), step), 30.0f, 0.01f);
  // The step of 2 is longer than the distance of 1, and the value stops on the target instead of
  // passing it.
  EXPECT_NEAR(m::MoveTowards(0.0f, 1.0f, 2.0f), 1.0f, 0.0f);
  // The short way from 350 to 10 leads through 360, giving 20 and not -340.
  EXPECT_NEAR(m::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    // One difference in 100 draws is enough, since two seeds may well share single values. After
    // the first one, c is not drawn from any more.
    differs = differs || x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesTheMaximumFloatRangeIncludesBothEnds) {
  engine::Random random(7);
  std::set<int> seen;
  // With 2000 draws over three values, missing one of them is practically impossible, so the set
  // below can be compared exactly.
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(2, 5);
    ASSERT_GE(value, 2);
    ASSERT_LT(value, 5);
    seen.insert(value);
    const float f = random.Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    const auto p = random.InsideUnitCircle();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  // An empty int range gives its minimum, although the maximum is otherwise excluded.
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}
