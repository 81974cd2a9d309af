/*
 * Drives a floating joystick and a mouse feed through Input and checks the axes and pointers that
 * come out. Events injected into Input wait until a frame runs, so the tests inject, call Step,
 * and only then look. The joystick tests share one fixture world, while each PointerFeed test
 * builds its own.
 */
#include <gtest/gtest.h>

#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerFeed.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;
using testing_support::Step;

namespace {

// A 1000 x 2000 screen: the joystick's radius is 0.12 * 1000 = 120 pixels.
class JoystickTest : public ::testing::Test {
 protected:
  // The world makes both objects; the fixture's pointers only borrow them, so they are good for as
  // long as world_ lives.
  void SetUp() override {
    world_.screen().width = 1000;
    world_.screen().height = 2000;
    input_ = &world_.Add<Input>();
    joystick_ = world_.CreateObject("Joystick")->AddComponent<FloatingJoystick>();
  }
  Engine world_;
  Input* input_ = nullptr;
  FloatingJoystick* joystick_ = nullptr;
};

}  // namespace

TEST_F(JoystickTest, DragFromWhereverThePressBeganSetsTheAxes) {
  struct Case {
    Vector2 drag;
    Vector2 axes;
  };
  // An axis is the drag divided by the radius: 60 / 120 = 0.5. A longer drag is divided by its own
  // length instead: (300, 400) is 500 long and gives (0.6, 0.8).
  const Case cases[] = {
      {{60, 0}, {0.5f, 0.0f}},     // half way right
      {{0, -120}, {0.0f, -1.0f}},  // full down
      {{600, 0}, {1.0f, 0.0f}},    // beyond the radius: clamped to length 1
      {{300, 400}, {0.6f, 0.8f}},  // clamped, direction kept
      {{0, 0}, {0.0f, 0.0f}},
  };
  // Each case takes a new id and a new place to press (x = 210, 211, ...), so a centre kept from
  // the case before would fail the check.
  int id = 10;
  for (const Case& c : cases) {
    const Vector2 press(200.0f + float(id), 700.0f);
    input_->InjectPointerDown(id, press);
    Step(world_, 1);
    EXPECT_TRUE(joystick_->held());
    EXPECT_EQ(joystick_->centre(), press);
    input_->InjectPointerMove(id, press + c.drag);
    Step(world_, 1);
    EXPECT_NEAR(input_->GetAxis("Horizontal"), c.axes.x, 1e-4f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(input_->GetAxis("Vertical"), c.axes.y, 1e-4f) << c.drag.x << "," << c.drag.y;
    // The knob stays within the radius even when the finger is 600 pixels away; the margin is for
    // rounding.
    EXPECT_LE(glm::length(joystick_->knob() - press), joystick_->radius() + 1e-3f);
    input_->InjectPointerUp(id, press + c.drag);
    Step(world_, 1);
    EXPECT_FALSE(joystick_->held());
    EXPECT_EQ(input_->JoystickAxes(), Vector2(0.0f)) << "letting go centres the axes";
    ++id;
  }
}

TEST_F(JoystickTest, PointersTheInterfaceClaimedAndSecondFingersDoNotSteer) {
  // A stand-in for the interface: it claims pointer 1 at the input stage.
  struct Claimer : EngineModule {
    // Borrowed, and set before the world takes the module, because each input stage calls through
    // it.
    Input* input;
    bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Input; }
    void OnStage(FrameStage, Engine&) override { input->ClaimPointer(1); }
  };
  auto claimer = std::make_unique<Claimer>();
  claimer->input = input_;
  world_.Set<Claimer>(std::move(claimer));

  input_->InjectPointerDown(1, {100, 100});
  Step(world_, 1);
  EXPECT_FALSE(joystick_->held()) << "a press on a button is not the joystick's";

  // Finger 2 goes down a frame before finger 3, so it is the one held. It moves 60 up, which gives
  // 0.5, while finger 3 moves 800 down, which would give -1 if it steered.
  input_->InjectPointerDown(2, {500, 500});
  Step(world_, 1);
  input_->InjectPointerDown(3, {900, 900});
  input_->InjectPointerMove(3, {900, 100});
  input_->InjectPointerMove(2, {500, 560});
  Step(world_, 1);
  EXPECT_NEAR(input_->GetAxis("Vertical"), 0.5f, 1e-4f) << "the first free finger steers";
}

TEST_F(JoystickTest, DisablingLetsGo) {
  input_->InjectPointerDown(4, {500, 500});
  Step(world_, 1);
  input_->InjectPointerMove(4, {620, 500});
  Step(world_, 1);
  ASSERT_FLOAT_EQ(input_->GetAxis("Horizontal"), 1.0f);
  // There is no Step after this: the axes have to be centred by the call itself, not by a later
  // frame.
  joystick_->SetEnabled(false);
  EXPECT_EQ(input_->JoystickAxes(), Vector2(0.0f));
}

TEST(PointerFeed, MapsWindowUnitsToBottomLeftPixels) {
  struct Case {
    int windowW, windowH, pixelsW, pixelsH;
    double x, y;
    Vector2 expected;
  };
  // Window y runs down and screen y runs up, so y is scaled and then taken from the pixel height:
  // 1600 - 200 * 2 = 1200.
  const Case cases[] = {
      {450, 800, 450, 800, 0, 0, {0, 800}},          // top left
      {450, 800, 450, 800, 450, 800, {450, 0}},      // bottom right
      {450, 800, 900, 1600, 100, 200, {200, 1200}},  // HiDPI: two pixels per unit
      {450, 800, 450, 800, 10.5, 799.5, {10.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    Engine world;
    Input& input = world.Add<Input>();
    PointerFeed feed(input);
    feed.SetWindowSize(c.windowW, c.windowH, c.pixelsW, c.pixelsH);
    EXPECT_EQ(feed.ToScreen(c.x, c.y), c.expected);
  }
}

TEST(PointerFeed, TheMouseIsAFingerWhileTheButtonIsDown) {
  Engine world;
  Input& input = world.Add<Input>();
  PointerFeed feed(input);
  feed.SetWindowSize(100, 100, 100, 100);
  feed.CursorMoved(10, 10);  // hovering: no pointer
  Step(world, 1);
  EXPECT_TRUE(input.pointers().empty());
  feed.LeftButton(true);
  feed.LeftButton(true);  // a repeated press is one press
  feed.CursorMoved(20, 30);
  Step(world, 1);
  ASSERT_EQ(input.pointers().size(), 1u);
  // The press starts where the cursor last hovered, so the feed must remember moves made with no
  // button down. With y turned over, (10, 10) becomes (10, 90).
  EXPECT_EQ(input.pointers()[0].startPosition, Vector2(10, 90));
  EXPECT_EQ(input.pointers()[0].position, Vector2(20, 70));
  feed.Cancel();  // focus lost
  Step(world, 1);
  EXPECT_EQ(input.pointers()[0].phase, PointerPhase::Ended);
  EXPECT_FALSE(feed.pressed());
}
