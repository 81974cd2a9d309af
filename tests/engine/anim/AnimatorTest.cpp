/*
 * Drives the Animator with small clips and controllers built in code, stepping the engine by known
 * frame times so that the result can be worked out by hand. A Rig puts a Figure and an Animator on
 * one object and routes animation events to the Figure, which keeps them in the order heard. The
 * event tests compare that list; the state tests set parameters, step a few frames and look at the
 * current state or its time. Unless given, a step is a sixtieth of a second, so 15 frames make
 * 0.25 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using testing_support::Step;

namespace {

// A component of the animated figure that takes its animation events.
class Figure : public Component {
 public:
  std::vector<std::string> heard;
  void AnimationEvent(const std::string& value) { heard.push_back(value); }
  // A handler without an argument, to cover events that carry no value.
  void IsGrounded() { heard.push_back("grounded"); }
};

std::shared_ptr<AnimationClip> Clip(float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// The members are initialised in the order they stand, each using the one before, so the engine
// must stay first and the object ahead of the figure.
struct Rig {
  Engine engine;
  GameObject* object = engine.CreateObject("figure");
  Figure* figure = object->AddComponent<Figure>();
  Animator* animator = nullptr;

  explicit Rig(std::shared_ptr<AnimatorController> controller) {
    animator = object->AddComponent<Animator>(std::move(controller));
    // An event reaches a handler by its name, so these strings must equal the ones given to
    // AddEvent.
    animator->AddEventHandler(figure, "AnimationEvent", &Figure::AnimationEvent);
    animator->AddEventHandler(figure, "IsGrounded", &Figure::IsGrounded);
  }
};

// The tests that don't call Play rely on the animator starting in the first state added, here the
// only one.
std::shared_ptr<AnimatorController> OneState(std::shared_ptr<AnimationClip> clip) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Mine", std::move(clip));
  return controller;
}

// The expected count is the clip time covered: frames times frameTime times speed, as in 70 / 7 *
// 7.5 = 75 loops of one second.
struct LoopCase {
  float frameTime;
  float speed;
  int frames;
  size_t expected;
};

class LoopingEventTest : public ::testing::TestWithParam<LoopCase> {};

}  // namespace

// A 1 s looping clip with an event at 0.5 s fires it once per loop, however the frames fall.
TEST_P(LoopingEventTest, FiresOncePerLoop) {
  const LoopCase& c = GetParam();
  auto clip = Clip(1.0f, true);
  clip->AddEvent(0.5f, "AnimationEvent", "strike");
  Rig rig(OneState(clip));
  rig.animator->speed = c.speed;
  Step(rig.engine, c.frames, c.frameTime);
  EXPECT_EQ(rig.figure->heard.size(), c.expected);
  EXPECT_EQ(rig.figure->heard.front(), "strike");
}

// The last two rows advance the clip by more than its length in a single frame, about 1.07 s and 3
// s, so an animator that fired an event at most once a frame would fall short.
INSTANTIATE_TEST_SUITE_P(FrameRates, LoopingEventTest,
                         ::testing::Values(LoopCase{1.0f / 60.0f, 1.0f, 600, 10},  // 10 s at 60 fps
                                           LoopCase{1.0f / 7.0f, 1.0f, 70, 10},    // 10 s at 7 fps
                                           LoopCase{1.0f / 7.0f, 7.5f, 70, 75},    // more than a loop a frame
                                           LoopCase{0.25f, 12.0f, 4, 12}));        // three loops a frame

TEST(AnimatorEventTest, OneShotFiresStartAndEndOnceAndHoldsItsLastPose) {
  auto clip = Clip(0.5f, false);
  // Added out of order and placed on both ends of the clip: the events at exactly 0 and at exactly
  // the length must fire too, and each just once.
  clip->AddEvent(0.5f, "AnimationEvent", "end").AddEvent(0.0f, "IsGrounded").AddEvent(0.25f, "AnimationEvent", "mid");
  // The path is followed by name from the animated object down, so the children created below must
  // be called Arm and Hand.
  clip->AddPositionKeys("Arm/Hand", {{0.0f, Vector3(0.0f)}, {0.5f, Vector3(2, 0, 0)}});
  Rig rig(OneState(clip));
  GameObject* arm = rig.engine.CreateObject("Arm", &rig.object->transform());
  GameObject* hand = rig.engine.CreateObject("Hand", &arm->transform());
  rig.animator->Play("Mine");  // binds the new children

  // Half of the 0.5 s clip, so the hand is halfway from 0 to 2, at 1.
  Step(rig.engine, 15);  // 0.25 s
  EXPECT_NEAR(hand->transform().localPosition().x, 1.0f, 1e-4f);
  // Runs well past the end. The clip doesn't loop, so nothing fires again and the hand stays
  // exactly on its last key.
  Step(rig.engine, 60);
  EXPECT_EQ(rig.figure->heard, (std::vector<std::string>{"grounded", "mid", "end"}));
  EXPECT_EQ(hand->transform().localPosition(), Vector3(2, 0, 0));
}

TEST(AnimatorEventTest, OnlyEnabledHandlersOfTheSameObjectHearEvents) {
  auto clip = Clip(1.0f, true);
  // Nothing handles "Nobody"; it is there to show that such an event doesn't disturb the others.
  clip->AddEvent(0.0f, "AnimationEvent", "tick").AddEvent(0.0f, "Nobody");
  Rig rig(OneState(clip));
  Figure* stranger = rig.engine.CreateObject("other")->AddComponent<Figure>();
  {
    LogCapture log;
    // A handler has to belong to a component of the animator's own object; this one is refused
    // with a log message, and the stranger hears nothing.
    rig.animator->AddEventHandler(stranger, "AnimationEvent", &Figure::AnimationEvent);
    EXPECT_TRUE(log.Contains("own object"));
  }
  Step(rig.engine, 30);  // half a loop: the tick at its start
  // The clip starts over at 1 s, within these 60 frames, but a disabled component is passed over.
  rig.figure->SetEnabled(false);
  Step(rig.engine, 60);
  rig.figure->SetEnabled(true);
  // Enabled again but without handlers, the figure must miss the tick at 2 s as well.
  rig.animator->RemoveEventHandlers(rig.figure);
  Step(rig.engine, 60);
  EXPECT_EQ(rig.figure->heard, (std::vector<std::string>{"tick"}));
  EXPECT_TRUE(stranger->heard.empty());
}

TEST(AnimatorEventTest, HandlerThatChangesTheStateEndsThatFramesEvents) {
  auto clip = Clip(1.0f, false);
  clip->AddEvent(0.1f, "AnimationEvent", "first").AddEvent(0.2f, "AnimationEvent", "second");
  auto controller = OneState(clip);
  // A state may have no clip.
  controller->AddState("Idle", nullptr);
  Rig rig(controller);
  // Added beside the handler from the Rig, not in its place: that one still records "first", while
  // this one switches the state.
  rig.animator->AddEventHandler(rig.figure, "AnimationEvent", [&](const std::string&) { rig.animator->Play("Idle"); });
  // One frame of 0.3 s passes both events, so "second" would be heard if the animator went on with
  // the old clip after the switch.
  Step(rig.engine, 1, 0.3f);
  EXPECT_EQ(rig.figure->heard, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(rig.animator->IsInState("Idle"));
}

namespace {

// Idle <-> Walk on the float "Speed"; any state -> Press on the trigger "Press"; Press -> Idle at its end.
std::shared_ptr<AnimatorController> Character() {
  // Idle and CarryIdle also change places on the bool "Carry", with no direct way from Walk. An
  // empty source name stands for any state. The last transition has no conditions and waits for
  // the end of the Press clip, 0.5 s.
  auto controller = std::make_shared<AnimatorController>();
  controller->AddParameter("Speed", AnimatorParameterType::Float)
      .AddParameter("Carry", AnimatorParameterType::Bool)
      .AddParameter("Press", AnimatorParameterType::Trigger)
      .AddState("Idle", Clip(1.0f, true))
      .AddState("Walk", Clip(1.0f, true))
      .AddState("CarryIdle", Clip(1.0f, true))
      .AddState("Press", Clip(0.5f, false))
      .AddTransition({"", "Press", {{"Press", ConditionMode::If}}})
      .AddTransition({"Idle", "Walk", {{"Speed", ConditionMode::Greater, 0.1f}}})
      .AddTransition({"Walk", "Idle", {{"Speed", ConditionMode::Less, 0.1f}}})
      .AddTransition({"Idle", "CarryIdle", {{"Carry", ConditionMode::If}}})
      .AddTransition({"CarryIdle", "Idle", {{"Carry", ConditionMode::IfNot}}})
      .AddTransition({"Press", "Idle", {}, true, 1.0f});
  return controller;
}

}  // namespace

TEST(AnimatorEventTest, EventsFireByTimeEqualTimesInListOrderAndANewControllersOwn) {
  auto clip = Clip(1.0f, true);
  clip->AddEvent(0.5f, "AnimationEvent", "late");
  clip->AddEvent(0.2f, "AnimationEvent", "first");
  clip->AddEvent(0.2f, "AnimationEvent", "second");
  Rig rig(OneState(clip));
  // 0.8 s covers both event times once without reaching the second loop.
  Step(rig.engine, 40, 0.02f);  // 0.8 s
  EXPECT_EQ(rig.figure->heard, (std::vector<std::string>{"first", "second", "late"}));

  auto other = Clip(1.0f, true);
  other->AddEvent(0.1f, "AnimationEvent", "other");
  rig.animator->SetController(OneState(other));
  // Cleared after the new controller is set, so an event of the old clip that still fired would
  // show up in the list below.
  rig.figure->heard.clear();
  Step(rig.engine, 40, 0.02f);
  EXPECT_EQ(rig.figure->heard, std::vector<std::string>{"other"});
}

TEST(AnimatorStateTest, TriggerCausesExactlyOneTransition) {
  Rig rig(Character());
  std::vector<std::string> entered;
  rig.animator->onStateEntered.Add([&](const std::string& s) { entered.push_back(s); });
  rig.animator->SetTrigger("Press");
  // A name and its hash address the same parameter.
  rig.animator->SetTrigger(Animator::StringToHash("Press"));  // twice before a frame: still one
  // Three seconds, far longer than Press lasts. As Press can be entered from any state, a trigger
  // that was not used up would show as a second "Press" in the list.
  Step(rig.engine, 180);
  EXPECT_EQ(entered, (std::vector<std::string>{"Press", "Idle"}));
  EXPECT_FALSE(rig.animator->IsTriggerSet("Press"));
  EXPECT_TRUE(rig.animator->IsInState("Idle"));
}

TEST(AnimatorStateTest, ParameterConditionsMoveBetweenStates) {
  Rig rig(Character());
  const int speed = Animator::StringToHash("Speed");
  struct Move {
    std::function<void(Animator&)> set;
    const char* state;
  };
  // The moves build on one another: each starts from the state and the parameters the previous one
  // left.
  const std::vector<Move> moves = {
      {[&](Animator& a) { a.SetFloat(speed, 0.05f); }, "Idle"},
      {[&](Animator& a) { a.SetFloat("Speed", 2.0f); }, "Walk"},
      {[&](Animator& a) { a.SetBool("Carry", true); }, "Walk"},       // no way from Walk to CarryIdle
      {[&](Animator& a) { a.SetFloat(speed, 0.0f); }, "CarryIdle"},  // Idle first, then Carry takes it on
      {[&](Animator& a) { a.SetBool("Carry", false); }, "Idle"},
  };
  for (const Move& m : moves) {
    m.set(*rig.animator);
    // More than one frame, because the fourth move needs two transitions, from Walk to Idle and
    // then to CarryIdle, as Carry is still true.
    Step(rig.engine, 3);
    EXPECT_EQ(rig.animator->currentStateName(), m.state);
  }
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("Speed"), 0.0f);
}

TEST(AnimatorStateTest, UnknownParametersAreIgnoredAndLoggedOnce) {
  Rig rig(Character());
  LogCapture log;
  for (int i = 0; i < 3; ++i) rig.animator->SetBool("Mining", true);
  // Carry is declared as a bool, so setting it as a float is ignored and logged like an unknown
  // name.
  rig.animator->SetFloat("Carry", 1.0f);  // a switch is no number
  EXPECT_EQ(log.Count("Mining"), 1u);
  EXPECT_EQ(log.Count("Carry"), 1u);
  EXPECT_FALSE(rig.animator->GetBool("Mining"));
  EXPECT_FALSE(rig.animator->GetBool("Carry"));
}

TEST(AnimatorStateTest, DisabledAnimatorIsFrozen) {
  auto clip = Clip(1.0f, true);
  // An empty path animates the object that carries the animator.
  clip->AddRotationKeys("", {{0.0f, math::Identity()}, {1.0f, math::Euler(0, 90, 0)}});
  clip->AddEvent(0.5f, "AnimationEvent", "x");
  Rig rig(OneState(clip));
  Step(rig.engine, 15);  // 0.25 s: a quarter of the turn
  EXPECT_NEAR(math::Angle(rig.object->transform().localRotation(), math::Euler(0, 22.5f, 0)), 0.0f, 0.05f);
  rig.animator->SetEnabled(false);
  Step(rig.engine, 60);
  EXPECT_TRUE(rig.figure->heard.empty());
  // The clip time must stand at 0.25 s after 60 disabled frames and not catch up later.
  EXPECT_NEAR(rig.animator->stateTime(), 0.25f, 1e-4f);
  rig.animator->SetEnabled(true);
  // 16 frames take the time from 0.25 s to about 0.517 s, just past the event at 0.5 s; 15 would
  // end right on it, where rounding decides.
  Step(rig.engine, 16);
  EXPECT_EQ(rig.figure->heard.size(), 1u);
}

// A walk whose speed follows a float parameter: its time runs at the parameter's share, and it
// stands still at 0.
TEST(AnimatorStateTest, AStateWithASpeedMultiplierRunsAtTheParametersPace) {
  struct Case {
    float pace;
    float after;  // seconds of the clip after a second of frames
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Speed", AnimatorParameterType::Float);
    // The clip is 4 s long, so even at full pace the 2 s played here don't wrap round and
    // stateTime can be compared directly.
    controller->AddState("Walk", Clip(4.0f, true), 2.0f).WithSpeedMultiplier("Speed");
    Rig rig(controller);
    rig.animator->SetFloat("Speed", c.pace);
    Step(rig.engine, 60);
    // The state's own speed of 2 is multiplied by the parameter: a pace of 0.5 over one second of
    // frames gives 2 * 0.5 = 1 s of clip time.
    EXPECT_NEAR(rig.animator->stateTime(), 2.0f * c.after, 0.05f) << "pace " << c.pace;
  }
}
