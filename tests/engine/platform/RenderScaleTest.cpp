#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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

TEST(RenderScale, SplitsTheScaleWorldFirstThenTheCanvas) {
  struct Case {
    float overall;
    float canvas, world;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f},
      {0.6f, 1.0f, 0.6f},
      {0.35f, 1.0f, 0.35f},
      // The world keeps 0.35 of the device's pixels: a larger share of the smaller canvas.
      {0.25f, 0.25f / 0.35f, 0.49f},
      {0.175f, 0.5f, 0.7f},
      // The canvas at its least (half the ratio): the world comes down again, to 0.35 of it.
      {0.1f, 0.5f, 0.4f},
      {0.0875f, 0.5f, 0.35f},
      {0.05f, 0.5f, 0.2f},
      {1.5f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    const engine::ScreenShares shares = engine::SplitScale(c.overall, 0.35f, 0.5f);
    EXPECT_FLOAT_EQ(shares.canvas, c.canvas) << c.overall;
    EXPECT_FLOAT_EQ(shares.world, c.world) << c.overall;
    EXPECT_FLOAT_EQ(engine::WorldShareOf(c.overall, 0.35f, 0.5f, shares.canvas), shares.world) << c.overall;
  }
  // A canvas kept at another share (a finger down) still draws the world at its share of the device.
  EXPECT_FLOAT_EQ(engine::WorldShareOf(0.6f, 0.35f, 0.5f, 0.75f), 0.8f);
  EXPECT_FLOAT_EQ(engine::WorldShareOf(0.175f, 0.35f, 0.5f, 0.7f), 0.5f);
  EXPECT_FLOAT_EQ(engine::WorldShareOf(0.9f, 0.35f, 0.5f, 0.5f), 1.0f);
  // Without a canvas stage the scale is the world's share alone, even below its usual least.
  EXPECT_FLOAT_EQ(engine::SplitScale(0.2f, 0.2f, 1.0f).canvas, 1.0f);
  EXPECT_FLOAT_EQ(engine::SplitScale(0.2f, 0.2f, 1.0f).world, 0.2f);
}

namespace {

// A page whose frame costs a fixed part, a part for the canvas's pixels (the browser's, whatever is
// drawn) and a part for the world's.
struct Page {
  const char* what;
  float fixed;
  float canvasPixels;  // seconds at the device's full ratio
  float worldPixels;   // seconds with the world at the device's full ratio
  float Frame(const RenderScaleController& controller) const {
    const engine::ScreenShares shares = controller.shares();
    const float world = shares.canvas * shares.world;  // of the device's width and height
    return fixed + canvasPixels * shares.canvas * shares.canvas + worldPixels * world * world;
  }
};

struct PagePlayed {
  float seconds = 0.0f;
  int frames = 0;
  float leastCanvas = 1.0f;
  // The world's share of the device's pixels while the canvas was below the full ratio.
  float leastWorldWhileTheCanvasWasSmall = 1.0f, mostWorldWhileTheCanvasWasSmall = 0.0f;
};

PagePlayed PlayPage(RenderScaleController& controller, const Page& page, float seconds) {
  PagePlayed run;
  while (run.seconds < seconds) {
    const engine::ScreenShares shares = controller.shares();
    run.leastCanvas = std::fmin(run.leastCanvas, shares.canvas);
    if (shares.canvas < 1.0f) {
      run.leastWorldWhileTheCanvasWasSmall = std::fmin(run.leastWorldWhileTheCanvasWasSmall, shares.canvas * shares.world);
      run.mostWorldWhileTheCanvasWasSmall = std::fmax(run.mostWorldWhileTheCanvasWasSmall, shares.canvas * shares.world);
    }
    const float frame = page.Frame(controller);
    controller.AddFrame(frame);
    run.seconds += frame;
    ++run.frames;
  }
  return run;
}

RenderScaleController PageController() {
  RenderScaleController::Limits limits;
  limits.leastCanvas = 0.5f;
  return RenderScaleController(limits);
}

}  // namespace

TEST(RenderScale, APageTooSlowForItsOwnPixelsDrawsTheCanvasSmallerOnceTheWorldIsAtItsLeast) {
  RenderScaleController controller = PageController();
  const float least = controller.limits().least;
  // The canvas alone takes 30 ms at the full ratio, the world 50 ms more at full size.
  const Page slow{"software WebGL at a phone's full ratio", 0.003f, 0.030f, 0.050f};
  PlayPage(controller, slow, 5.0f);
  const PagePlayed settled = PlayPage(controller, slow, 60.0f);
  EXPECT_GE(static_cast<float>(settled.frames) / settled.seconds, 30.0f);
  EXPECT_LT(settled.leastCanvas, 1.0f);
  EXPECT_GE(settled.leastCanvas, controller.limits().leastCanvas);
  EXPECT_FLOAT_EQ(settled.mostWorldWhileTheCanvasWasSmall, least) << "the world is at its least before the canvas shrinks";
  EXPECT_FLOAT_EQ(settled.leastWorldWhileTheCanvasWasSmall, least) << "and stays there while it is small";

  // Fast again (the heavy moment is over): the canvas is back at the full ratio, then the world.
  const PagePlayed recovered = PlayPage(controller, {"fast", 0.016f, 0.0f, 0.0f}, 60.0f);
  EXPECT_FLOAT_EQ(recovered.mostWorldWhileTheCanvasWasSmall, least);
  EXPECT_FLOAT_EQ(controller.shares().canvas, 1.0f);
  EXPECT_FLOAT_EQ(controller.scale(), 1.0f);
}

TEST(RenderScale, APageFastEnoughWithASmallerWorldKeepsItsCanvasAtTheFullRatio) {
  RenderScaleController controller = PageController();
  const Page page{"fast enough once the world is smaller", 0.010f, 0.012f, 0.060f};
  const PagePlayed played = PlayPage(controller, page, 60.0f);
  EXPECT_FLOAT_EQ(played.leastCanvas, 1.0f);
  EXPECT_LT(controller.scale(), 1.0f);
  EXPECT_GE(static_cast<float>(played.frames) / played.seconds, 30.0f);
}

TEST(RenderScale, ThePageCanvasComesDownOneStepASlowWindowAndNoFurtherThanItsLeast) {
  RenderScaleController controller = PageController();
  const RenderScaleController::Limits& limits = controller.limits();
  const Page hopeless{"too slow at any size", 0.1f, 0.05f, 0.2f};
  float seconds = 0.0f, last = controller.scale();
  std::vector<float> canvasScales;
  while (seconds < 10.0f) {
    const float frame = hopeless.Frame(controller);
    controller.AddFrame(frame);
    seconds += frame;
    if (controller.scale() == last) continue;
    if (controller.scale() < limits.least - 1e-4f) canvasScales.push_back(controller.scale());
    last = controller.scale();
  }
  // From the world's least share 0.35 down to the canvas's least, half the device's ratio (from
  // 0.15 on), then the world down to 0.35 of that canvas.
  const std::vector<float> expected = {0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.0875f};
  ASSERT_EQ(canvasScales.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(canvasScales[i], expected[i], 1e-4f) << i;
  EXPECT_FLOAT_EQ(controller.shares().canvas, limits.leastCanvas);
  EXPECT_FLOAT_EQ(controller.shares().world, limits.least);
}
