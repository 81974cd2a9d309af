/*
 * Checks the punch-scale and jump tweens by stepping the engine in small frames and comparing the
 * transform with the expected motion. The punch test samples the whole swing first and then looks
 * for its extremes and peaks in the samples. The jump test compares nearly every frame with a
 * parabola added to a straight line. Both value tables feed parameterized tests, and the two plain
 * tests cover rewinding and whole-unit snapping.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using engine::Vector3;

namespace {

// A power of two, so frame times add up without rounding: 0.75 s is exactly 768 frames.
constexpr float kFine = 1.0f / 1024.0f;

struct PunchCase {
  float elasticity;
  int vibrato;
  float duration;
  // 8 x 0.75 gives 6 swings, while 1 x 0.5 gives 0.5 and is raised to the minimum of 2.
  int swings;  // vibrato x duration, at least two
};

class Punch : public TweenFixture, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punch, SwingsDecayAndEndExactlyAtTheStart) {
  const PunchCase& c = GetParam();
  const Vector3 start(1.0f, 2.0f, 1.0f);
  box.SetLocalScale(start);
  engine::TweenHandle punch = tweens.PunchScale(box, {0.0f, 0.5f, 0.0f}, c.duration, c.vibrato, c.elasticity);
  std::vector<float> offsets;  // y offset from the start, every fine step
  while (punch.IsActive()) {
    world.Frame(kFine);
    offsets.push_back(box.localScale().y - start.y);
    // The punch has no x component, so x must stay bit-identical in every frame, not merely close.
    EXPECT_EQ(box.localScale().x, start.x);
  }
  ASSERT_FALSE(offsets.empty());
  EXPECT_EQ(box.localScale(), start);  // exactly

  const float highest = *std::max_element(offsets.begin(), offsets.end());
  const float lowest = *std::min_element(offsets.begin(), offsets.end());
  EXPECT_NEAR(highest, 0.5f, 0.01f);
  // Elasticity scales the swing below the start: 0.5 allows a dip of 0.25, and 0 allows none,
  // which the next check demands without any tolerance.
  EXPECT_NEAR(lowest, -0.5f * c.elasticity, 0.01f);
  if (c.elasticity == 0.0f) {
    EXPECT_GE(lowest, 0.0f);
  }

  // Peaks above the start: one per swing, each lower than the one before.
  std::vector<float> peaks;
  // The threshold drops rounding noise around zero. Using >= on the left and > on the right counts
  // a flat top of equal samples once.
  for (size_t i = 1; i + 1 < offsets.size(); ++i)
    if (offsets[i] > 1e-4f && offsets[i] >= offsets[i - 1] && offsets[i] > offsets[i + 1]) peaks.push_back(offsets[i]);
  ASSERT_EQ(static_cast<int>(peaks.size()), c.swings);
  for (size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]);
}

INSTANTIATE_TEST_SUITE_P(Table, Punch,
                         ::testing::Values(PunchCase{0.0f, 8, 0.75f, 6}, PunchCase{1.0f, 8, 0.75f, 6},
                                           PunchCase{0.5f, 8, 0.25f, 2}, PunchCase{0.0f, 10, 0.2f, 2},
                                           PunchCase{0.1f, 6, 1.0f, 6}, PunchCase{1.0f, 1, 0.5f, 2}));

TEST_F(TweenFixture, PunchAfterARewoundPunchStartsFromTheRestScale) {
  box.SetLocalScale(Vector3(1.0f));
  engine::TweenHandle first = tweens.PunchScale(box, {0.0f, -0.15f, 0.0f}, 1.0f, 6, 0.1f);
  Run(0.125f);
  EXPECT_NE(box.localScale(), Vector3(1.0f));
  // The rewind must restore scale 1 before the second punch reads its start. Otherwise that punch
  // would take the displaced scale as its rest and end there.
  first.Rewind(false);
  tweens.PunchScale(box, {0.0f, -0.15f, 0.0f}, 1.0f, 6, 0.1f);
  Run(2.0f);
  EXPECT_EQ(box.localScale(), Vector3(1.0f));
}

struct JumpCase {
  Vector3 start, end;
  float power;
  int jumps;
  bool local;
};

class Jump : public TweenFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, LinearAcrossQuadraticUpAndDownEndsExactly) {
  const JumpCase& c = GetParam();
  engine::GameObject* parent = world.CreateObject("parent");
  // The raised parent makes local and world heights differ by 1, so a jump run in the wrong space
  // misses its line.
  parent->transform().SetPosition({0.0f, 1.0f, 0.0f});
  box.SetParent(&parent->transform(), false);
  if (c.local) {
    box.SetLocalPosition(c.start);
    tweens.LocalJump(box, c.end, c.power, c.jumps, 1.0f);
  } else {
    box.SetPosition(c.start);
    tweens.Jump(box, c.end, c.power, c.jumps, 1.0f);
  }
  auto where = [&] { return c.local ? box.localPosition() : box.position(); };

  const int frames = 1024;
  std::vector<float> heights;  // above the straight line between start and end
  for (int i = 1; i <= frames; ++i) {
    world.Frame(1.0f / frames);
    const float t = static_cast<float>(i) / frames;
    const Vector3 line = c.start + (c.end - c.start) * t;
    const Vector3 p = where();
    EXPECT_NEAR(p.x, line.x, 1e-4f);
    EXPECT_NEAR(p.z, line.z, 1e-4f);
    heights.push_back(p.y - line.y);
    // Each jump is the parabola 4 u (1 - u) of its own progress u.
    const float u = t * c.jumps - std::floor(t * c.jumps);
    if (i < frames) {
      EXPECT_NEAR(heights.back(), c.power * 4.0f * u * (1.0f - u), 1e-3f);
    }
  }
  EXPECT_EQ(where(), c.end);
  // The tops fall on sampled frames, 512 for one jump and 256 and 768 for two, so the tolerance
  // can be tight.
  EXPECT_NEAR(*std::max_element(heights.begin(), heights.end()), c.power, 1e-4f);
  EXPECT_GE(*std::min_element(heights.begin(), heights.end()), -1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, Jump,
                         ::testing::Values(JumpCase{{0.0f, 0.0f, 0.0f}, {2.5f, 0.0f, -1.5f}, 1.0f, 1, false},
                                           JumpCase{{1.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f, 1, true},
                                           JumpCase{{0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 0.0f}, 2.5f, 2, false}));

TEST_F(TweenFixture, JumpWithSnappingStaysOnWholeUnits) {
  box.SetPosition({0.0f, 0.0f, 0.0f});
  tweens.Jump(box, {5.0f, 0.0f, 3.0f}, 2.0f, 1, 1.0f, true);
  // Sixteen frames of 1/16 s add up to exactly the one-second duration, so the last one lands on
  // the end.
  for (int i = 0; i < 16; ++i) {
    world.Frame(1.0f / 16.0f);
    const Vector3 p = box.position();
    EXPECT_EQ(p, glm::round(p));
  }
  EXPECT_EQ(box.position(), Vector3(5.0f, 0.0f, 3.0f));
}

}  // namespace
