/*
 * Feeds pointer, key and joystick input to Input and checks what the game would see frame by
 * frame. Injected events are queued, and each call to Frame applies them in order at its input
 * stage, so checks made before that call still see the old state. A release that follows its press
 * in the same frame is held over to the next, together with what comes after it for that finger.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"

using engine::Engine;
using engine::Input;
using engine::Key;
using engine::PointerPhase;

TEST(Input, PointerPhasesFollowTheFrames) {
  Engine world;
  Input& input = world.Add<Input>();
  input.InjectPointerDown(1, {100, 200});
  EXPECT_TRUE(input.pointers().empty()) << "events wait for the next input stage";
  world.Frame(0.02f);
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Began);
  world.Frame(0.02f);
  EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Stationary);
  input.InjectPointerMove(1, {110, 190});
  input.InjectPointerMove(1, {120, 180});
  world.Frame(0.02f);
  EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Moved);
  // The delta covers the whole frame, not the last event: from (100, 200) by way of (110, 190) to
  // (120, 180) is (20, -20).
  EXPECT_EQ(input.pointers()[0].delta, engine::Vector2(20, -20));
  input.InjectPointerUp(1, {120, 180});
  world.Frame(0.02f);
  EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Ended);
  // An ended pointer is kept for the one frame that reports it and is gone in the next.
  world.Frame(0.02f);
  EXPECT_TRUE(input.pointers().empty());
}

// A quick tap or key press can begin and end between two frames: each frame still sees it begin,
// then end, in the order it happened.
TEST(Input, APressAndReleaseInOneFrameBeginThenEnd) {
  Engine world;
  Input& input = world.Add<Input>();
  input.InjectPointerDown(1, {10, 10});
  input.InjectPointerMove(1, {14, 10});
  input.InjectPointerUp(1, {20, 10});
  input.InjectPointerDown(2, {50, 50});  // a second finger, held
  input.InjectKey(Key::Space, true);
  input.InjectKey(Key::Space, false);
  world.Frame(0.02f);
  ASSERT_NE(input.FindPointer(1), nullptr);
  EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Began);
  // The move came before the release, so it belongs to the first frame; the release at (20, 10)
  // waits.
  EXPECT_EQ(input.FindPointer(1)->position, engine::Vector2(14, 10));
  EXPECT_EQ(input.FindPointer(2)->phase, PointerPhase::Began);
  EXPECT_TRUE(input.GetKeyDown(Key::Space));

  // This press arrives while the earlier release is still waiting, so it has to wait too. Finger 1
  // therefore begins at (14, 10), ends at (20, 10) and begins again at (90, 90), a frame for each.
  input.InjectPointerDown(1, {90, 90});  // the same finger again, after its release
  world.Frame(0.02f);
  EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Ended);
  EXPECT_EQ(input.FindPointer(1)->position, engine::Vector2(20, 10));
  EXPECT_EQ(input.FindPointer(2)->phase, PointerPhase::Stationary);
  EXPECT_TRUE(input.GetKeyUp(Key::Space));

  world.Frame(0.02f);
  ASSERT_NE(input.FindPointer(1), nullptr);
  EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Began);
  EXPECT_EQ(input.FindPointer(1)->position, engine::Vector2(90, 90));
  EXPECT_FALSE(input.GetKey(Key::Space));
}

TEST(Input, ClaimedPointersStayClaimedUntilTheyEnd) {
  Engine world;
  Input& input = world.Add<Input>();
  input.InjectPointerDown(3, {1, 1});
  world.Frame(0.02f);
  // Claimed between frames, the pointer must still be claimed after an input stage that brings no
  // event for it.
  input.ClaimPointer(3);
  world.Frame(0.02f);
  EXPECT_TRUE(input.IsPointerClaimed(3));
}

TEST(Input, AxesComeFromTheJoystickOrTheKeys) {
  Engine world;
  Input& input = world.Add<Input>();
  input.InjectKey(Key::D, true);
  input.InjectKey(Key::Up, true);
  world.Frame(0.02f);
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(input.GetKeyDown(Key::D));
  world.Frame(0.02f);
  EXPECT_FALSE(input.GetKeyDown(Key::D));
  // D and Up are still held, yet the joystick's values win, and they count at once, with no frame
  // in between.
  input.SetJoystickAxes({-0.5f, 0.25f});
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.25f);
  // A name that is neither of the two axes reads as zero.
  EXPECT_FLOAT_EQ(input.GetAxis("Jump"), 0.0f);
}

TEST(Input, ListenersSeeEachFramesEventsBeforeTheyTakeEffect) {
  Engine world;
  Input& input = world.Add<Input>();
  std::vector<std::vector<engine::InputEvent>> seen;
  // Starts at a count the test never produces, so the zero checked below proves that the listener
  // ran and that it ran before the press took effect.
  size_t pointersWhenSeen = 99;
  input.onFrameEvents.Add([&](const std::vector<engine::InputEvent>& events) {
    seen.push_back(events);
    pointersWhenSeen = input.pointers().size();
  });
  input.InjectPointerDown(4, {1, 1});
  input.InjectKey(Key::Space, true);
  world.Frame(0.02f);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_EQ(seen[0].size(), 2u);
  EXPECT_EQ(seen[0][0].kind, engine::InputEvent::Kind::Down);
  EXPECT_EQ(seen[0][1].kind, engine::InputEvent::Kind::Key);
  EXPECT_EQ(pointersWhenSeen, 0u);
  EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Began);
  world.Frame(0.02f);
  EXPECT_TRUE(seen[1].empty()) << "every frame is told, also a quiet one";
  input.InjectPointerUp(4, {3, 3});
  world.Frame(0.02f);
  ASSERT_EQ(seen[2].size(), 1u);
  EXPECT_EQ(seen[2][0].kind, engine::InputEvent::Kind::Up);
}
