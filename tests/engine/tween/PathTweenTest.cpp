/*
 * Moves a box along waypoint paths and checks where it is, which waypoints are reported and where
 * it faces. Each test places the box first, because the path starts from where it stands, then
 * creates the tween and advances the world by fixed frames. Between them the tests cover both path
 * types, constant speed by length, leftover Bezier points, long frames, look-ahead and an empty
 * path.
 */
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using engine::Ease;
using engine::PathType;
using engine::Vector3;

namespace {

// For Bezier paths the waypoint list also holds control points, which the box is not expected to
// pass, so the points it does reach are listed separately.
struct PathCase {
  const char* name;
  PathType type;
  std::vector<Vector3> waypoints;
  std::vector<Vector3> passedPoints;  // where each waypoint after the start lies
};

class PathTweenCases : public TweenFixture, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTweenCases, StartsHereEndsExactlyAndReportsEachWaypointOnceInOrder) {
  const PathCase& c = GetParam();
  const Vector3 start(1.0f, 0.0f, 2.0f);
  box.SetPosition(start);
  std::vector<int> reported;
  std::vector<Vector3> reportedAt;
  bool completed = false;
  tweens.PathTo(box, c.waypoints, 1.0f, c.type)
      .SetEase(Ease::InQuad)
      .OnWaypoint([&](int i) {
        reported.push_back(i);
        reportedAt.push_back(box.position());
      })
      .OnComplete([&] { completed = true; });

  // With InQuad the first of 240 frames covers only (1/240) squared of the path, so the box must
  // still be almost at its start.
  world.Frame(1.0f / 240.0f);
  ExpectNear(box.position(), start, 1e-3f);  // barely moved from where it stood
  // Together with the frame above this makes 241 steps for a one-second tween, one to spare in
  // case the summed frame times fall just short.
  testing_support::Step(world, 240, 1.0f / 240.0f);

  ASSERT_TRUE(completed);
  EXPECT_EQ(box.position(), c.passedPoints.back());  // exactly
  // Index 0 is the start itself, so three passed points give 0, 1, 2, 3.
  std::vector<int> expected;
  for (int i = 0; i <= static_cast<int>(c.passedPoints.size()); ++i) expected.push_back(i);
  EXPECT_EQ(reported, expected);
  // Reported in the step that passed it: close to the waypoint.
  for (size_t i = 1; i < reportedAt.size(); ++i)
    EXPECT_LT(glm::length(reportedAt[i] - c.passedPoints[i - 1]), 0.2f) << "waypoint " << i;
}

// Six Bezier points make two segments, so only the first and fourth are passed. The case names
// become part of the test names, where only letters, digits and underscores belong.
INSTANTIATE_TEST_SUITE_P(Table, PathTweenCases,
                         ::testing::Values(PathCase{"catmull_rom",
                                                    PathType::CatmullRom,
                                                    {{3.0f, 2.0f, 2.0f}, {5.0f, 0.0f, 4.0f}, {8.0f, 1.0f, 2.0f}},
                                                    {{3.0f, 2.0f, 2.0f}, {5.0f, 0.0f, 4.0f}, {8.0f, 1.0f, 2.0f}}},
                                           PathCase{"bezier_groups",
                                                    PathType::CubicBezier,
                                                    // (end, first control, second control) twice
                                                    {{1.0f, 4.0f, 2.0f},
                                                     {1.0f, 1.0f, 2.0f},
                                                     {1.0f, 3.0f, 2.0f},
                                                     {5.0f, 4.0f, 6.0f},
                                                     {1.0f, 6.0f, 2.0f},
                                                     {3.0f, 6.0f, 6.0f}},
                                                    {{1.0f, 4.0f, 2.0f}, {5.0f, 4.0f, 6.0f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, PathMotionFollowsLengthNotSegments) {
  // On a straight line: a segment of length 1, then one of length 9. A quarter of the time is a
  // quarter of the length, well into the second segment.
  box.SetPosition({0.0f, 0.0f, 0.0f});
  // Control points at the thirds of each segment make its motion even. The total length is 10, so
  // a quarter of the time must give x = 2.5; sharing time equally between the segments would give
  // 0.5.
  const std::vector<Vector3> straight = {{1.0f, 0.0f, 0.0f},  {1.0f / 3.0f, 0.0f, 0.0f}, {2.0f / 3.0f, 0.0f, 0.0f},
                                         {10.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f},        {7.0f, 0.0f, 0.0f}};
  tweens.PathTo(box, straight, 1.0f, PathType::CubicBezier).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_NEAR(box.position().x, 2.5f, 0.01f);
  Run(0.5f);
  EXPECT_NEAR(box.position().x, 7.5f, 0.01f);
}

TEST_F(TweenFixture, IncompleteBezierGroupIsIgnoredAndLogged) {
  engine::LogCapture log;
  box.SetPosition({0.0f, 0.0f, 0.0f});
  // The first three points form a whole group ending at x = 3. The fourth has no controls to go
  // with it and must not move the end.
  tweens.PathTo(box, {{3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {9.0f, 9.0f, 9.0f}}, 0.5f,
                PathType::CubicBezier);
  Run(0.5f);
  EXPECT_EQ(box.position(), Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_TRUE(log.Contains("groups of three"));
}

TEST_F(TweenFixture, LongFrameReportsEveryPassedWaypointInOrder) {
  box.SetPosition(Vector3(0.0f));
  std::vector<int> reported;
  tweens.PathTo(box, {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}}, 0.25f)
      .SetEase(Ease::Linear)
      .OnWaypoint([&](int i) { reported.push_back(i); });
  // Each frame covers half the path, 1.5 units: the first passes the start and waypoint 1, the
  // second passes 2 and 3. Both frame times are exact in binary, so they add up to the full
  // duration.
  world.Frame(0.125f);
  world.Frame(0.125f);
  EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TweenFixture, LookAheadFacesAlongThePath) {
  box.SetPosition(Vector3(0.0f));
  // Out along +x, then turning to +z.
  tweens.PathTo(box, {{10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}}, 1.0f).SetLookAhead(0.1f).SetEase(Ease::Linear);
  // An eighth of the way along, the box is still on the first leg and looks along +x.
  Run(0.125f);
  EXPECT_GT(box.forward().x, 0.9f);
  // At 0.875 of the time it is well into the second leg, where the path runs along +z.
  Run(0.75f);
  EXPECT_GT(box.forward().z, 0.9f);
  // This completes the second exactly; at the end there is no path left ahead to look at.
  Run(0.125f);
  EXPECT_GT(box.forward().z, 0.9f);  // the last heading is kept at the end
}

TEST_F(TweenFixture, EmptyPathEndsAtOnceWhereItStands) {
  box.SetPosition({1.0f, 2.0f, 3.0f});
  bool completed = false;
  // Without waypoints the completion callback must still come, or whatever waits for it would
  // never go on.
  tweens.PathTo(box, {}, 1.0f).OnComplete([&] { completed = true; });
  Run(1.0f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(box.position(), Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
