/*
 * Checks the easing functions and the keyed animation curve against values worked out by hand.
 * Eases are tested at inner points from a table, with a small tolerance, and at both ends exactly.
 * Curves are tested for interpolation between keys, for holding the outer values, and for how keys
 * are added, replaced and shared between copies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"

using engine::Ease;

namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;  // from the standard formula, worked out by hand
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

// The ease's number is added to the failure message because the table rows have no names.
TEST_P(EaseValues, MatchStandardFormula) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// Out forms mirror In forms as 1 - in(1 - t): InBack at 0.5 is -0.0876975, so OutBack there is
// 1.0876975. The InOut rows sit on both sides of the middle to reach both halves, and the
// OutBounce rows fall in different arcs.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InQuart, 0.5f, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.5f, 0.9375f}, EaseCase{Ease::InOutQuart, 0.25f, 0.03125f},
                      EaseCase{Ease::InOutQuart, 0.75f, 0.96875f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                      EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.75f, 1.0996818f},
                      EaseCase{Ease::OutBounce, 0.2f, 0.3025f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
                      EaseCase{Ease::OutBounce, 0.9f, 0.988125f}));

// Kept by hand: a new ease is covered by the end-point test only once it is added here.
const std::vector<Ease> kAllEases = {
    Ease::Linear,     Ease::InQuad,  Ease::OutQuad,  Ease::InOutQuad,  Ease::InCubic,  Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InSine,   Ease::OutSine,
    Ease::InOutSine,  Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::OutBounce};

// Compared without tolerance, since an ease that ends a rounding error away from one would leave
// its target slightly off the end value.
TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAllEases) {
    EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f) << static_cast<int>(ease);
  }
}

TEST(Ease, OutBackPeaksNearOnePointOne) {
  float peak = 0.0f;
  // Sampled in steps of 0.001, fine enough to land close to the top, which lies near t = 0.58.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, engine::Evaluate(Ease::OutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 0.01f);
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
  // Given out of order. First piece: 0 -> 1, leaving flat, arriving with slope 2; second piece: 1 -> 3
  // with slope 2 at both keys, which is the straight line.
  engine::AnimationCurve curve({{1.0f, 1.0f, 2.0f, 2.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 2.0f, 2.0f}});
  // With slope 0 at the start and 2 at the end, the first piece is t squared: 0.25 gives 0.0625.
  // The second is 1 + 2(t - 1), so 1.25 gives 1.5. Times -1 and 5 lie outside and take the nearest
  // key's value.
  struct Case {
    float time, value;
  };
  for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.0625f}, Case{0.5f, 0.25f}, Case{1.0f, 1.0f},
                        Case{1.25f, 1.5f}, Case{1.5f, 2.0f}, Case{2.0f, 3.0f}, Case{5.0f, 3.0f}}) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << "at " << c.time;
  }
}

// Copies share their keys until one of them changes: the other keeps what it had.
TEST(AnimationCurve, ACopyKeepsItsKeysWhenTheOriginalChanges) {
  engine::AnimationCurve original({{0.0f, 0.0f}, {1.0f, 2.0f}});
  const engine::AnimationCurve copy = original;
  // Time 1 already has a key, so this replaces it; only the next call adds one, which makes three
  // in the original.
  original.AddKey({1.0f, 5.0f});
  original.AddKey({2.0f, 7.0f});
  EXPECT_EQ(copy.keys().size(), 2u);
  EXPECT_EQ(copy.Evaluate(1.0f), 2.0f);
  EXPECT_EQ(original.keys().size(), 3u);
  EXPECT_EQ(original.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
  engine::AnimationCurve curve;
  // A curve without keys evaluates to zero; with a single key it has that key's value at every
  // time.
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
  curve.AddKey({0.3f, 4.0f});
  EXPECT_EQ(curve.Evaluate(0.0f), 4.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 4.0f);
  curve.AddKey({0.3f, 5.0f});  // same time replaces
  EXPECT_EQ(curve.keys().size(), 1u);
  EXPECT_EQ(curve.Evaluate(0.3f), 5.0f);
}

}  // namespace
