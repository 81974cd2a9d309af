#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.hpp"

using engine::Engine;
using engine::Quaternion;
using engine::Vector3;
namespace m = engine::math;

namespace {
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
  kept.SetParent(&parent, true);
  ExpectNear(kept.position(), {1, 2, 3});
  EXPECT_LT(m::Angle(kept.rotation(), m::Identity()), 0.01f);

  auto& local = world.CreateObject("local")->transform();
  local.SetPosition({1, 2, 3});
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {1, 2, 3});
  ExpectNear(local.position(), {4, 2, -3});

  local.SetParent(nullptr, true);
  ExpectNear(local.position(), {4, 2, -3});
  EXPECT_EQ(parent.childCount(), 1u);
}

TEST(Transform, RefusesToParentUnderItsOwnChild) {
  Engine world;
  auto& a = world.CreateObject("a")->transform();
  auto& b = world.CreateObject("b", &a)->transform();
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
  const Vector3 angles(30, 45, 60);
  ExpectNear(m::EulerAngles(m::Euler(angles)), angles, 1e-2f);
}

TEST(Math, LookRotationAndRotateTowards) {
  const Quaternion look = m::LookRotation({1, 0, 1});
  ExpectNear(look * m::Forward(), glm::normalize(Vector3(1, 0, 1)));
  ExpectNear(look * m::Up(), m::Up());
  const Quaternion step = m::RotateTowards(m::Identity(), m::Euler(0, 90, 0), 30.0f);
  EXPECT_NEAR(m::Angle(m::Identity(), step), 30.0f, 0.01f);
  EXPECT_NEAR(m::MoveTowards(0.0f, 1.0f, 2.0f), 1.0f, 0.0f);
  EXPECT_NEAR(m::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
}

TEST(Random, SameSeedSameSequence) {
  engine::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(0, 1000);
    EXPECT_EQ(x, b.Range(0, 1000));
    differs = differs || x != c.Range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntRangeExcludesTheMaximumFloatRangeIncludesBothEnds) {
  engine::Random random(7);
  std::set<int> seen;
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
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}
