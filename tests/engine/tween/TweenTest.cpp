/*
 * Exercises the tween manager through its public calls: a test starts tweens, steps the engine
 * with Run, and compares values, callbacks and handle state. Most steps are 0.125 s, a binary
 * fraction, so many results can be compared exactly. The cases move from easing, delays and loops
 * to ending, rewinding and pausing, then to killing by target, destroyed objects and callbacks
 * that start new tweens. Parameterized tables cover variants that share one sequence of steps. The
 * getters and setters capture locals by reference, so those locals must outlive every step of the
 * engine in the test.
 */
#include <string>
#include <vector>

#include "engine/core/Transform.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using engine::Ease;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

namespace {

using TweenBasics = TweenFixture;

// The ease is fixed when the tween is made, so changing the default leaves the first tween alone.
// Halfway, OutQuad gives 1 - 0.5 x 0.5 = 0.75 and thus 7.5, while Linear gives 5.
TEST_F(TweenBasics, DefaultEaseIsOutQuadAndASetting) {
  float a = 0.0f, b = 0.0f;
  tweens.FloatTo([&] { return a; }, [&](float v) { a = v; }, 10.0f, 1.0f);
  tweens.defaultEase = Ease::Linear;
  tweens.FloatTo([&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 7.5f);
  EXPECT_FLOAT_EQ(b, 5.0f);
  Run(0.5f);
  EXPECT_EQ(a, 10.0f);
  EXPECT_EQ(b, 10.0f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenBasics, StartValueIsReadWhenTheDelayEnds) {
  // Grow, and 0.3 s after the start shrink again from wherever the first tween left the value.
  box.SetLocalScale(Vector3(0.0f));
  tweens.ScaleTo(box, 1.0f, 0.125f).SetEase(Ease::Linear);
  // This tween is made while the scale is still 0. Had it read its start here, it would run from 0
  // to 0. Reading it after the delay gives 1, so at 0.375 s it is halfway down at 0.5.
  tweens.ScaleTo(box, 0.0f, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(box.localScale(), Vector3(1.0f));
  Run(0.125f);
  ExpectNear(box.localScale(), Vector3(0.5f));
  Run(0.125f);
  EXPECT_EQ(box.localScale(), Vector3(0.0f));
}

// The end is added to the start, so y goes from 2 to 3 while x and z keep their values.
TEST_F(TweenBasics, RelativeEndIsAnOffset) {
  box.SetLocalPosition({1.0f, 2.0f, 3.0f});
  tweens.LocalPositionTo(box, {0.0f, 1.0f, 0.0f}, 0.25f).SetRelative();
  Run(0.25f);
  EXPECT_EQ(box.localPosition(), Vector3(1.0f, 3.0f, 3.0f));
}

// The start callback fires once for the whole tween, not once per loop. The last loop reports its
// step before the completion. Run goes 0.25 s past the 0.75 s total, which shows that no update
// follows the end.
TEST_F(TweenBasics, CallbacksInOrderAcrossLoops) {
  float v = 0.0f;
  std::vector<std::string> calls;
  int updates = 0;
  tweens.FloatTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
      .SetLoops(3)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] { ++updates; })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); });
  Run(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "step", "step", "step", "complete"}));
  EXPECT_EQ(updates, 6);  // two frames per loop
  EXPECT_EQ(v, 1.0f);
}

TEST_F(TweenBasics, LongFrameCrossesSeveralLoops) {
  float v = 0.0f;
  int steps = 0;
  tweens.FloatTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.125f)
      .SetEase(Ease::Linear)
      .SetLoops(-1)
      .OnStepComplete([&] { ++steps; });
  // A lower cap would cut the long frame short, and fewer loops would pass.
  world.time().maximumDeltaTime = 1.0f;
  world.Frame(0.5625f);  // four and a half loops
  // 0.5625 / 0.125 is 4.5, so a single frame must report four finished loops and leave the value
  // halfway through the fifth. The loop count of -1 runs without end.
  EXPECT_EQ(steps, 4);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

// The delay is served once, before the first loop. The value then takes 0.5 s down and 0.5 s back,
// and at the turning point it stands exactly on the end value. Tracking the lowest value shows
// that no update goes past it.
TEST_F(TweenBasics, YoyoPairEndsWhereItBegan) {
  box.SetLocalPosition({0.0f, 0.0f, 0.0f});
  float lowest = 0.0f;
  tweens.LocalPositionTo(box, engine::TweenAxis::Y, -0.5f, 0.5f)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetDelay(1.0f)
      .OnUpdate([&] { lowest = std::min(lowest, box.localPosition().y); });
  Run(1.0f);
  EXPECT_EQ(box.localPosition().y, 0.0f);
  Run(0.5f);
  EXPECT_EQ(box.localPosition().y, -0.5f);
  Run(0.5f);
  EXPECT_EQ(box.localPosition().y, 0.0f);
  EXPECT_EQ(lowest, -0.5f);
}

// After 0.625 s the second loop is 0.125 s old, a quarter of its length, so the value is 0.25. The
// last loop stays on 1 rather than jumping back to 0.
TEST_F(TweenBasics, RestartLoopsJumpBackToTheStart) {
  float v = 0.0f;
  tweens.FloatTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2);
  Run(0.625f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  Run(0.375f);
  EXPECT_EQ(v, 1.0f);
}

enum class Ending { Kill, KillAndComplete, Complete };

struct EndingCase {
  Ending how;
  float value;  // after half of a linear 0 -> 10 tween and the ending
  bool completed;
};

class TweenEnding : public TweenFixture, public ::testing::WithParamInterface<EndingCase> {};

// The tween stands at 5 when it is ended. A plain kill leaves it there and skips the completion
// callback; the other two endings write 10 and run it. The extra second of stepping shows that an
// ended tween writes nothing more.
TEST_P(TweenEnding, KillStopsWhereItStandsCompleteJumpsToTheEnd) {
  float v = 0.0f;
  bool completed = false;
  TweenHandle handle =
      tweens.FloatTo([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        completed = true;
      });
  Run(0.5f);
  switch (GetParam().how) {
    case Ending::Kill:
      handle.Kill();
      break;
    case Ending::KillAndComplete:
      handle.Kill(true);
      break;
    case Ending::Complete:
      handle.Complete();
      break;
  }
  EXPECT_FALSE(handle.IsActive());
  Run(1.0f);
  EXPECT_EQ(v, GetParam().value);
  EXPECT_EQ(completed, GetParam().completed);
  handle.Kill();  // safe on an ended tween
  // A rewind through the handle of an ended tween must do nothing; otherwise the value would
  // return to 0.
  handle.Rewind();
  EXPECT_EQ(v, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenEnding,
                         ::testing::Values(EndingCase{Ending::Kill, 5.0f, false},
                                           EndingCase{Ending::KillAndComplete, 10.0f, true},
                                           EndingCase{Ending::Complete, 10.0f, true}));

// The tween is still in its 5 s delay and has not read a start yet. Since its end is relative,
// completing must read the scale first: 2 + (0, 1, 0) gives (2, 3, 2).
TEST_F(TweenBasics, CompleteBeforeItBeganStillReadsTheStart) {
  box.SetLocalScale(Vector3(2.0f));
  TweenHandle handle = tweens.ScaleTo(box, Vector3(0.0f, 1.0f, 0.0f), 1.0f).SetDelay(5.0f).SetRelative();
  handle.Complete();
  EXPECT_EQ(box.localScale(), Vector3(2.0f, 3.0f, 2.0f));
}

struct RewindCase {
  bool includeDelay;
  // Half of the tween takes 0.5 s. Rewinding into the delay adds the 0.5 s delay again, making 1.0
  // s.
  float secondsAfterPlayToReachHalf;
};

class TweenRewind : public TweenFixture, public ::testing::WithParamInterface<RewindCase> {};

TEST_P(TweenRewind, BackToTheStartAndPaused) {
  float v = 0.0f;
  TweenHandle handle =
      tweens.FloatTo([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(v, 5.0f);
  handle.Rewind(GetParam().includeDelay);
  EXPECT_EQ(v, 0.0f);
  // A tween that kept playing after the rewind would have moved by now. It stays active but paused
  // until Play is called.
  Run(1.0f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(handle.IsActive());
  EXPECT_FALSE(handle.IsPlaying());
  handle.Play();
  Run(GetParam().secondsAfterPlayToReachHalf);
  EXPECT_FLOAT_EQ(v, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDelay, TweenRewind,
                         ::testing::Values(RewindCase{true, 1.0f}, RewindCase{false, 0.5f}));

// The second spent paused does not count towards the tween: 0.25 s before and 0.25 s after make
// half of its length.
TEST_F(TweenBasics, PauseHoldsAndPlayResumes) {
  float v = 0.0f;
  TweenHandle handle = tweens.FloatTo([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  Run(0.25f);
  handle.Pause();
  Run(1.0f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  handle.Play();
  Run(0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

// Killing by object finds the tweens made through its transform as well as the one that names the
// object itself as its target, hence three. The other object's tween runs on and reaches its end.
TEST_F(TweenBasics, KillEveryTweenOfATarget) {
  engine::GameObject* other = world.CreateObject("other");
  float size = 1.0f;
  tweens.PositionTo(box, {5.0f, 0.0f, 0.0f}, 1.0f);
  tweens.ScaleTo(box, 3.0f, 1.0f);
  tweens.FloatTo([&] { return size; }, [&](float v) { size = v; }, 5.0f, 1.0f, object);  // the object itself
  tweens.PositionTo(other->transform(), {5.0f, 0.0f, 0.0f}, 1.0f);
  Run(0.5f);
  const Vector3 where = box.position();
  EXPECT_EQ(tweens.Kill(*object), 3);
  Run(1.0f);
  EXPECT_EQ(box.position(), where);
  EXPECT_EQ(other->transform().position(), Vector3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Neither tween has been stepped yet, but completing still writes both ends. The X-axis tween
// changes x alone, so y and z stay at 1.
TEST_F(TweenBasics, KillWithCompleteFinishesEachTween) {
  tweens.LocalPositionTo(box, {5.0f, 0.0f, 0.0f}, 1.0f);
  tweens.ScaleTo(box, engine::TweenAxis::X, 0.0f, 1.0f);
  EXPECT_EQ(tweens.Kill(box, true), 2);
  EXPECT_EQ(box.localPosition(), Vector3(5.0f, 0.0f, 0.0f));
  EXPECT_EQ(box.localScale(), Vector3(0.0f, 1.0f, 1.0f));
}

TEST_F(TweenBasics, FollowUpMadeWhileKillingWithCompleteKeepsRunning) {
  // The grow completes at once; its completion starts a shrink, which the same kill leaves alone,
  // and which kills everything else of the object from its own completion.
  engine::GameObject* other = world.CreateObject("other");
  tweens.PositionTo(other->transform(), Vector3(1.0f), 1.0f);
  tweens.ScaleTo(box, 2.0f, 1.0f).OnComplete([&] {
    tweens.ScaleTo(box, 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] { tweens.Kill(*other); });
  });
  // Only the grow is counted; the shrink is created during this call. It then needs 0.25 s, so it
  // passes 1 at the midpoint and reaches 0. Its completion stops the other object's move a quarter
  // of the way through.
  EXPECT_EQ(tweens.Kill(box, true), 1);
  EXPECT_EQ(box.localScale(), Vector3(2.0f));
  Run(0.125f);
  EXPECT_EQ(box.localScale(), Vector3(1.0f));
  Run(0.125f);
  EXPECT_EQ(box.localScale(), Vector3(0.0f));
  const Vector3 where = other->transform().position();
  Run(0.5f);
  EXPECT_EQ(other->transform().position(), where);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

struct DestroyCase {
  const char* name;
  float delay;
};

class TweenOfDestroyed : public TweenFixture, public ::testing::WithParamInterface<DestroyCase> {};

// The getter and setter never use the object, so only the target argument ties the tween to its
// lifetime. In the waiting case the object goes before the 1 s delay ends, so the tween never gets
// to its running part.
TEST_P(TweenOfDestroyed, StopsWithoutTouchingIt) {
  int writes = 0;
  bool completed = false;
  TweenHandle handle =
      tweens.Vector3To([&] { return Vector3(0.0f); }, [&](Vector3) { ++writes; }, Vector3(1.0f), 1.0f, object)
          .SetDelay(GetParam().delay)
          .OnComplete([&] { completed = true; });
  Run(0.25f);
  world.Destroy(object);
  Run(kDt);  // gone at the end of this frame
  // The count is taken after the frame in which the object goes, because writes during that frame
  // are still allowed. From then on neither stepping nor Complete may add one.
  const int writesWhileAlive = writes;
  Run(2.0f);
  EXPECT_EQ(writes, writesWhileAlive);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_FALSE(completed);
  handle.Complete();
  EXPECT_EQ(writes, writesWhileAlive);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenOfDestroyed,
                         ::testing::Values(DestroyCase{"running", 0.0f}, DestroyCase{"waiting", 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenBasics, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0.0f, unscaled = 0.0f;
  tweens.FloatTo([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  tweens.FloatTo([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetUnscaledTime();
  // With a time scale of 0 the scaled tween gets no time at all, while the unscaled one still
  // covers half of its second.
  world.time().timeScale = 0.0f;
  Run(0.5f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// The first tween ends within this frame and its callback creates the second. That one must not
// take time from the same frame, so b stays 0 and reaches 0.5 one frame later, halfway through its
// 0.25 s.
TEST_F(TweenBasics, TweensMadeInACallbackBeginNextStep) {
  float a = 0.0f, b = 0.0f;
  tweens.FloatTo([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.125f).OnComplete([&] {
    tweens.FloatTo([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f).SetEase(Ease::Linear);
  });
  Run(kDt);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  Run(kDt);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenBasics, CurveEasing) {
  // A curve that overshoots to 1.5 at the middle and settles at 1.
  engine::AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  tweens.ScaleTo(box, 2.0f, 1.0f).SetEase(curve);
  // Set after the tween is made but before the first frame, so the tween starts from 0. The curve
  // value 1.5 then gives 0 + 1.5 x 2 = 3, which shows that easing results above 1 are not clamped.
  box.SetLocalScale(Vector3(0.0f));
  Run(0.5f);
  ExpectNear(box.localScale(), Vector3(3.0f));
  Run(0.5f);
  ExpectNear(box.localScale(), Vector3(2.0f));
}

// Halfway, green has gone from 0 to 0.25 and alpha from 1 to 0.5. InCubic gives 0.5 cubed, 0.125,
// so the size is 2500 of 20000. The ends must be hit exactly.
TEST_F(TweenBasics, GenericTweensOfColourAndSize) {
  engine::Color colour(0.0f, 0.0f, 0.0f, 1.0f);
  engine::Vector2 size(0.0f);
  tweens.ColorTo([&] { return colour; }, [&](engine::Color c) { colour = c; }, {1.0f, 0.5f, 0.0f, 0.0f}, 0.5f)
      .SetEase(Ease::Linear);
  tweens.Vector2To([&] { return size; }, [&](engine::Vector2 s) { size = s; }, {20000.0f, 20000.0f}, 0.5f)
      .SetEase(Ease::InCubic);
  Run(0.25f);
  EXPECT_NEAR(colour.g, 0.25f, 1e-6f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-6f);
  EXPECT_NEAR(size.x, 2500.0f, 1e-2f);
  Run(0.25f);
  EXPECT_EQ(colour, engine::Color(1.0f, 0.5f, 0.0f, 0.0f));
  EXPECT_EQ(size, engine::Vector2(20000.0f));
}

// The end is given in world space, so the parent's offset and scale must be undone: x is (0 - 10)
// / 2 = -5 and y is 4 / 2 = 2.
TEST_F(TweenBasics, WorldPositionUnderAMovedParent) {
  engine::GameObject* parent = world.CreateObject("parent");
  parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
  parent->transform().SetLocalScale(Vector3(2.0f));
  box.SetParent(&parent->transform(), false);
  tweens.PositionTo(box, {0.0f, 4.0f, 0.0f}, 0.5f);
  Run(0.5f);
  ExpectNear(box.position(), {0.0f, 4.0f, 0.0f});
  ExpectNear(box.localPosition(), {-5.0f, 2.0f, 0.0f});
}

struct RotationCase {
  const char* name;
  Vector3 endDegrees;
  engine::RotateMode mode;
  float quarterYaw;  // yaw in degrees a quarter of the way (linear)
  float halfYaw;
};

class TweenRotation : public TweenFixture, public ::testing::WithParamInterface<RotationCase> {};

// The final orientation does not show which way the turn went, since 270 and -90 degrees are the
// same rotation. The checks at a quarter and a half tell the paths apart: going forward to 270
// passes 67.5, going back passes -22.5.
TEST_P(TweenRotation, ShortestWayOrThroughTheAngles) {
  const RotationCase& c = GetParam();
  tweens.LocalRotationTo(box, c.endDegrees, 1.0f, c.mode).SetEase(Ease::Linear);
  auto expectYaw = [&](float degrees) {
    const engine::Quaternion expected = engine::math::Euler(0.0f, degrees, 0.0f);
    EXPECT_LT(engine::math::Angle(expected, box.localRotation()), 0.05f) << "expected yaw " << degrees;
  };
  Run(0.25f);
  expectYaw(c.quarterYaw);
  Run(0.25f);
  expectYaw(c.halfYaw);
  Run(0.5f);
  expectYaw(c.endDegrees.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenRotation,
    ::testing::Values(
        RotationCase{"shortest_270_goes_back_90", {0.0f, 270.0f, 0.0f}, engine::RotateMode::Shortest, -22.5f, -45.0f},
        RotationCase{"beyond_360_turns_twice", {0.0f, 720.0f, 0.0f}, engine::RotateMode::Beyond360, 180.0f, 360.0f},
        RotationCase{
            "beyond_360_270_goes_forward", {0.0f, 270.0f, 0.0f}, engine::RotateMode::Beyond360, 67.5f, 135.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// From 350 to 10 degrees the short way is 20 degrees through 0, so the midpoint is the identity.
// The long way would be at 180 there.
TEST_F(TweenBasics, QuaternionShortcutTakesTheShortestWay) {
  box.SetRotation(engine::math::Euler(0.0f, 350.0f, 0.0f));
  tweens.RotationTo(box, engine::math::Euler(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_LT(engine::math::Angle(box.rotation(), engine::math::Identity()), 0.05f);
}

// Each run builds its own engine, so nothing carries over between them. The 60 frames cover the
// whole jump and the delayed punch, and the traces must match exactly, without a tolerance.
TEST_F(TweenBasics, SameInputsSameResults) {
  auto run = [](std::vector<Vector3>& trace) {
    engine::Engine w;
    engine::Transform& t = w.CreateObject("b")->transform();
    auto& tw = engine::TweenManager::Of(w);
    tw.Jump(t, {3.0f, 0.0f, 1.0f}, 1.0f, 2, 0.7f);
    tw.PunchScale(t, Vector3(0.3f), 0.5f, 8, 0.5f).SetDelay(0.1f);
    for (int i = 0; i < 60; ++i) {
      w.Frame(1.0f / 60.0f);
      trace.push_back(t.position() + t.localScale());
    }
  };
  std::vector<Vector3> first, second;
  run(first);
  run(second);
  EXPECT_EQ(first, second);
}

}  // namespace
