/*
 * Checks movement by distance along curves at three levels: CubicPath in its own space, BezierPath
 * in world space through its object's transform, and PathFollower, which carries an object along
 * such a path as frames pass. The BezierPathTest fixture gives its tests a straight belt of length
 * 10, so an expected distance can be read off the x coordinate. Follower tests assign the path,
 * call StartFollow and then advance the world.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/path/BezierPath.hpp"
#include "engine/path/CubicPath.hpp"
#include "engine/path/PathFollower.hpp"
#include "tests/support/TestSupport.hpp"

using engine::CubicPath;
using engine::Vector3;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CubicPath, CatmullRomPassesThroughEveryPoint) {
  const std::vector<Vector3> points = {{0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 4.0f}, {0.0f, 2.0f, 5.0f}};
  const CubicPath path = CubicPath::ThroughPoints(points, 10);
  // Four points make three segments, one between each pair of neighbours.
  ASSERT_EQ(path.segmentCount(), 3u);
  // Points are looked up by distance, so the index of an anchor is first turned into its distance
  // along the curve.
  for (size_t i = 0; i < points.size(); ++i) ExpectNear(path.PointAtDistance(path.DistanceOfAnchor(i)), points[i]);
  // Distances outside 0 to length() are held at the ends and give the end points exactly, hence no
  // tolerance.
  EXPECT_EQ(path.PointAtDistance(path.length() + 5.0f), points.back());
  EXPECT_EQ(path.PointAtDistance(-1.0f), points.front());
}

TEST(CubicPath, LengthOfAQuarterCircleArc) {
  // The usual four-point approximation of a quarter circle of radius 10.
  const float k = 0.5522847f * 10.0f;
  const CubicPath path =
      CubicPath::FromControlPoints({{10.0f, 0.0f, 0.0f}, {10.0f, k, 0.0f}, {k, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}}, 10);
  // A quarter of the circumference is 10 * pi / 2 = 15.708.
  EXPECT_NEAR(path.length(), 15.708f, 0.02f);
  // By symmetry half the length lies at 45 degrees, where x and y are both 10 * 0.7071.
  ExpectNear(path.PointAtDistance(path.length() / 2.0f), {7.071f, 7.071f, 0.0f}, 0.01f);
  // The second control point lies in +y from the first, so the curve sets off that way.
  ExpectNear(path.DirectionAtDistance(0.0f), {0.0f, 1.0f, 0.0f});
}

TEST(CubicPath, ClosestDistanceProjectsOntoThePath) {
  const CubicPath path = CubicPath::ThroughPoints({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}}, 10);
  struct Case {
    Vector3 point;
    float distance;
  };
  // On a straight path along x the answer is the point's x clamped to 0 to 10: -5 gives 0 and 20
  // gives 10, whatever y and z are.
  for (const Case& c : {Case{{4.0f, 3.0f, 0.0f}, 4.0f}, Case{{-5.0f, 0.0f, 0.0f}, 0.0f},
                        Case{{20.0f, -1.0f, 2.0f}, 10.0f}, Case{{7.5f, 0.0f, -9.0f}, 7.5f}}) {
    EXPECT_NEAR(path.ClosestDistance(c.point), c.distance, 1e-3f);
  }
}

class BezierPathTest : public ::testing::Test {
 protected:
  // The points are local while the object stands at z = 5, so a mix-up of local and world space
  // shows as an error of 5 in z.
  BezierPathTest() {
    belt = world.CreateObject("belt");
    belt->transform().SetPosition({0.0f, 0.0f, 5.0f});
    path = belt->AddComponent<engine::BezierPath>();
    // A straight belt 10 long along local +x.
    path->SetThroughPoints({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
  }
  engine::Engine world;
  engine::GameObject* belt;
  engine::BezierPath* path;
};

TEST_F(BezierPathTest, PointsAndRotationsInWorldSpaceHeldAtTheEnd) {
  EXPECT_NEAR(path->length(), 10.0f, 1e-3f);
  ExpectNear(path->PointAtDistance(2.5f), {2.5f, 0.0f, 5.0f});
  ExpectNear(path->PointAtDistance(25.0f), {10.0f, 0.0f, 5.0f});
  // 12 is 2 past the end of a belt 10 long: Loop starts over and gives 2, PingPong turns back and
  // gives 10 - 2 = 8.
  ExpectNear(path->PointAtDistance(12.0f, engine::PathEnd::Loop), {2.0f, 0.0f, 5.0f});
  ExpectNear(path->PointAtDistance(12.0f, engine::PathEnd::PingPong), {8.0f, 0.0f, 5.0f});
  // Forward of the rotation points along the direction of travel, and up stays upright on a level
  // belt.
  ExpectNear(path->RotationAtDistance(3.0f) * engine::math::Forward(), {1.0f, 0.0f, 0.0f});
  ExpectNear(path->RotationAtDistance(3.0f) * engine::math::Up(), {0.0f, 1.0f, 0.0f});

  // The world shape follows the object.
  belt->transform().SetRotation(engine::math::Euler(0.0f, -90.0f, 0.0f));  // local +x now points along +z
  // Distance 4 is local (4, 0, 0), which the turn maps to (0, 0, 4); the belt's own z of 5 makes
  // it 9.
  ExpectNear(path->PointAtDistance(4.0f), {0.0f, 0.0f, 9.0f});
}

TEST_F(BezierPathTest, ClosestDistanceAndTime) {
  EXPECT_NEAR(path->ClosestDistance({3.0f, 2.0f, 5.0f}), 3.0f, 1e-3f);
  // Time is the closest distance as a share of the length, 3 / 10 = 0.3, and stays within 0 to 1
  // for points beyond the ends.
  EXPECT_NEAR(path->ClosestTime({3.0f, 2.0f, 5.0f}), 0.3f, 1e-4f);
  EXPECT_NEAR(path->ClosestTime({50.0f, 0.0f, 0.0f}), 1.0f, 1e-4f);
  EXPECT_NEAR(path->ClosestTime({-50.0f, 0.0f, 0.0f}), 0.0f, 1e-4f);
  path->SetControlPoints({});
  EXPECT_EQ(path->ClosestTime({0.0f, 0.0f, 0.0f}), 1.0f);  // no length: already at its end
}

TEST_F(BezierPathTest, FollowerCarriesItsObjectToTheEndAndFinishesOnce) {
  engine::GameObject* item = world.CreateObject("item");
  // Off the belt in height and slightly in z, so the starting distance of 2 has to come from
  // projecting this position onto the path.
  item->transform().SetPosition({2.0f, 3.0f, 5.2f});
  auto* follower = item->AddComponent<engine::PathFollower>();
  follower->beltPath = path;
  follower->speed = 4.0f;
  follower->offset = {0.0f, 0.5f, 0.0f};
  int finished = 0;
  follower->onFinish.Add([&](engine::PathFollower& f) {
    EXPECT_EQ(&f, follower);
    ++finished;
  });
  follower->StartFollow();
  EXPECT_NEAR(follower->distanceTravelled, 2.0f, 1e-3f);  // picked up where it lies

  world.Frame(0.25f);
  // 0.25 s at speed 4 adds 1 to the starting 2. The height becomes the belt's 0 plus the offset of
  // 0.5; the item's earlier height of 3 is gone.
  EXPECT_NEAR(follower->distanceTravelled, 3.0f, 1e-3f);
  ExpectNear(item->transform().position(), {3.0f, 0.5f, 5.0f});
  ExpectNear(item->transform().forward(), {1.0f, 0.0f, 0.0f});

  // 20 steps of 0.125 s at speed 4 would cover 10, but only 7 are left. The spare steps show that
  // onFinish is not called a second time.
  testing_support::Step(world, 20, 0.125f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(follower->follow);
  ExpectNear(item->transform().position(), {9.9f, 0.5f, 5.0f}, 0.5f);  // stopped within the last hundredth
}

TEST_F(BezierPathTest, HaltedBeltHoldsItsItemsAndEditsRepinThem) {
  engine::GameObject* item = world.CreateObject("item");
  auto* follower = item->AddComponent<engine::PathFollower>();
  item->transform().SetPosition({1.0f, 0.0f, 5.0f});
  follower->beltPath = path;
  follower->StartFollow();
  follower->speed = 0.0f;
  testing_support::Step(world, 10, 0.125f);
  ExpectNear(item->transform().position(), {1.0f, 0.0f, 5.0f});
  // The belt is extended backwards by 3: the item, where it stands, is now 4 along it.
  path->SetThroughPoints({{-3.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
  // Read without a step in between: the edit itself updates the follower, from 1 to 1 - (-3) = 4.
  EXPECT_NEAR(follower->distanceTravelled, 4.0f, 1e-3f);
}

TEST_F(BezierPathTest, FollowerWithoutAPathDoesNothing) {
  engine::GameObject* item = world.CreateObject("item");
  auto* follower = item->AddComponent<engine::PathFollower>();
  follower->StartFollow();
  EXPECT_FALSE(follower->follow);
  world.Destroy(belt);
  follower->beltPath = path;
  // Switched on by hand, past StartFollow, so the follower is active while its path disappears. It
  // must neither crash nor clear the flag.
  follower->follow = true;
  testing_support::Step(world, 3, 0.125f);  // the belt is gone after the first frame
  EXPECT_TRUE(follower->follow);
}

}  // namespace
