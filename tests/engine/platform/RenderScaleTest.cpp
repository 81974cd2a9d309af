#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/RenderScale.hpp"

using engine::RenderScaleController;

namespace {

// A machine whose frame costs a fixed part plus a part for the world's pixels (the scale squared).
struct Machine {
  const char* what;
  float fixed;
  float pixels;  // seconds at scale 1
  float Frame(float scale) const { return fixed + pixels * scale * scale; }
};

struct Played {
  int changes = 0;
  float seconds = 0.0f;
  int frames = 0;
  float lowest = 1.0f, highest = 0.0f;
};

// Plays seconds of frames on the machine, the scale as the controller picks it.
Played Play(RenderScaleController& controller, const Machine& machine, float seconds) {
  Played run;
  while (run.seconds < seconds) {
    const float before = controller.scale();
    const float frame = machine.Frame(before);
    controller.AddFrame(frame);
    run.seconds += frame;
    ++run.frames;
    if (controller.scale() != before) ++run.changes;
    run.lowest = std::fmin(run.lowest, controller.scale());
    run.highest = std::fmax(run.highest, controller.scale());
  }
  return run;
}

}  // namespace

TEST(RenderScale, SettlesWhereTheFramesAreFastEnoughAndStaysThere) {
  const Machine machines[] = {
      {"a phone's pixels in software (5 fps at full size)", 0.005f, 0.195f},
      {"a little too slow (25 fps at full size)", 0.008f, 0.032f},
      {"a machine that vsyncs at 60 fps", 0.016f, 0.0f},
      {"fast enough at full size (45 fps)", 0.006f, 0.016f},
  };
  for (const Machine& machine : machines) {
    RenderScaleController controller;
    const Played settling = Play(controller, machine, 5.0f);
    const Played settled = Play(controller, machine, 120.0f);
    const float fps = static_cast<float>(settled.frames) / settled.seconds;
    EXPECT_GE(fps, 30.0f) << machine.what;
    EXPECT_LE(settled.changes, 6) << machine.what << ": no pumping between sizes";
    EXPECT_LE(settled.highest - settled.lowest, 0.051f) << machine.what;
    if (machine.Frame(1.0f) < controller.limits().slowFrame) {
      EXPECT_EQ(settling.changes, 0) << machine.what << ": a fast machine keeps the full size";
      EXPECT_FLOAT_EQ(controller.scale(), 1.0f) << machine.what;
    } else {
      EXPECT_LT(controller.scale(), 1.0f) << machine.what;
      // As large as is fast enough: a step more would be slow.
      EXPECT_GT(machine.Frame(controller.scale() + 2.0f * controller.limits().step), controller.limits().fastFrame)
          << machine.what;
    }
  }
}

TEST(RenderScale, ASlowMachineComesDownWithinASecondAndNeverBelowTheLeast) {
  RenderScaleController controller;
  const Played first = Play(controller, {"slow", 0.005f, 0.3f}, 1.0f);
  EXPECT_LE(first.lowest, 0.5f) << "one slow window lowers the scale by as much as it needs";
  const Played hopeless = Play(controller, {"too slow at any size", 0.06f, 0.1f}, 30.0f);
  EXPECT_FLOAT_EQ(hopeless.lowest, controller.limits().least);
  EXPECT_FLOAT_EQ(controller.scale(), controller.limits().least);
}

TEST(RenderScale, OneLongStallChangesNothingAndRoomAgainRaisesTheScaleAStepAtATime) {
  RenderScaleController controller;
  const Machine fast{"fast", 0.016f, 0.0f};
  Play(controller, fast, 3.0f);
  controller.AddFrame(2.0f);  // a scene load, the tab in the background
  EXPECT_EQ(Play(controller, fast, 3.0f).changes, 0);

  // A heavy moment brings the scale down; once it is over the scale climbs back, one step per
  // two seconds of fast frames at most.
  Play(controller, {"heavy", 0.005f, 0.2f}, 2.0f);
  const float low = controller.scale();
  ASSERT_LT(low, 0.6f);
  const Played recovering = Play(controller, fast, 4.1f);
  EXPECT_LE(recovering.highest - low, 2.0f * controller.limits().step + 1e-4f);
  Play(controller, fast, 60.0f);
  EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
}
