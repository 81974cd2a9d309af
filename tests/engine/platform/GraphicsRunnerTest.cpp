/*
 * Runs whole engines through the picture and window runners and checks what was drawn, what was
 * written and what is left on the engine afterwards. A run creates the renderer, calls
 * onGraphicsReady, plays the given number of frames and takes the renderer away again. Anything
 * that needs the renderer, such as the draw counter, is therefore attached in that callback. Tests
 * that need a graphics context or a display skip themselves on machines without one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"
#include "tests/support/TestSupport.hpp"

using namespace engine;

namespace {

// The static makes the probe run once per process; later calls reuse the answer, and only the
// answer is kept, not the context.
bool HasOffscreenGl() {
  static const bool available = OffscreenContext::Create(8, 8) != nullptr;
  return available;
}

// Counts the frames the renderer drew and remembers the screen it drew to.
struct DrawCounter {
  int drawn = 0;
  int width = 0, height = 0;
  // Needs the renderer to exist already, as the pointer from Get is used unchecked. The source
  // holds a pointer to this counter, so the counter must live until the run has ended and the
  // renderer is gone.
  void Attach(Engine& engine) {
    engine.Get<render::Renderer>()->AddWorldSource([this](Engine& e, render::Renderer&, render::DrawList&) {
      ++drawn;
      width = e.screen().width;
      height = e.screen().height;
    });
  }
};

void AddCamera(Engine& engine) { engine.CreateObject("Camera")->AddComponent<Camera>(); }

}  // namespace

// Only the last frame is the picture; the one before it is drawn too, to stand in for a last
// frame that has just loaded a scene and so draws nothing.
TEST(PictureRunner, RunsAllFramesDrawsOnlyTheLastTwoAndWritesThePng) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  Engine world;
  AddCamera(world);
  DrawCounter counter;
  PictureOptions options;
  options.width = 64;
  options.height = 96;
  options.frames = 10;
  options.onGraphicsReady = [&](Engine& e) { counter.Attach(e); };
  const std::string path = ::testing::TempDir() + "picture-runner.png";
  // A picture left by an earlier run would otherwise let the file check pass without anything
  // being written.
  std::remove(path.c_str());
  ASSERT_TRUE(RunToPicture(world, options, path));
  EXPECT_EQ(world.time().frameCount, 10);
  EXPECT_EQ(counter.drawn, 2);
  EXPECT_EQ(counter.width, 64);
  EXPECT_EQ(counter.height, 96);
  EXPECT_EQ(world.Get<render::Renderer>(), nullptr) << "the renderer goes with its context";
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  // The PNG signature has these letters in its second to fourth bytes. If the file is missing, the
  // buffer stays zero and the comparison fails.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

// A picture taken in the frame that loads the next scene shows what the screen still shows: the
// scene before it, never the new one before it was set up.
TEST(PictureRunner, TheFrameThatLoadsASceneShowsTheOneBefore) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  const Color red(1.0f, 0.0f, 0.0f, 1.0f), blue(0.0f, 0.0f, 1.0f, 1.0f);
  const auto sceneWithBackground = [](Color background) {
    // Captured by value, because the setup function runs long after this parameter is gone.
    return [background](Engine& e, Scene&) {
      e.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = background;
    };
  };
  // The stats panel is drawn over the world, so the older picture has to survive both with it and
  // without it.
  for (const bool showStats : {false, true}) {
    Engine world;
    world.scenes().Register("Red", sceneWithBackground(red));
    world.scenes().Register("Blue", sceneWithBackground(blue));
    ASSERT_TRUE(world.LoadSceneNow("Red"));
    PictureOptions options;
    options.width = 64;
    options.height = 96;
    options.frames = 4;
    options.showStats = showStats;
    options.onGraphicsReady = [](Engine& e) {
      e.CreateObject("at frame 4")->AddComponent<testing_support::ProbeComponent>()->onUpdate = [&e](float) {
        // Frame 4 is also the last of the run, so the picture has to come from frame 3, which drew
        // the red scene, although the blue scene is the active one by the end.
        if (e.time().frameCount == 4) e.scenes().LoadScene("Blue");
      };
    };
    const auto picture = RenderPicture(world, options);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(world.activeScene().name(), "Blue");
    const Color corner = picture->At(60, 92);  // bottom right, clear of the stats panel
    EXPECT_NEAR(corner.r, 1.0f, 0.02f) << "stats " << showStats;
    EXPECT_NEAR(corner.b, 0.0f, 0.02f) << "stats " << showStats;
  }
}

TEST(PictureRunner, AnUnwritablePathFailsAndSaysSo) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  Engine world;
  LogCapture log;
  // Keeps the expected error out of the test output; the capture still receives it. The switch is
  // global, so it is turned back on below for the tests that follow.
  Log::SetStderrEnabled(false);
  EXPECT_FALSE(RunToPicture(world, PictureOptions(), "/nonexistent-folder/x.png"));
  Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("cannot write the picture"));
}

TEST(WindowRunner, OpensAPortraitWindowFeedsInputAndCloses) {
  if (!WindowAvailable()) GTEST_SKIP() << "no display (run under scripts/xvfb-run.sh to include this)";
  Engine world;
  AddCamera(world);
  DrawCounter counter;
  WindowOptions options;
  options.frames = 3;
  options.vsync = false;
  options.onGraphicsReady = [&](Engine& e) { counter.Attach(e); };
  ASSERT_TRUE(RunWindow(world, options));
  // Each of the three frames is drawn, unlike in a picture run, which draws only its last two.
  EXPECT_EQ(counter.drawn, 3);
  EXPECT_GT(counter.height, counter.width) << "portrait";
  EXPECT_NE(world.Get<Input>(), nullptr);
  EXPECT_NE(world.Get<AppVisibility>(), nullptr);
  EXPECT_EQ(world.Get<render::Renderer>(), nullptr);
}

TEST(AppVisibility, ReportsOnlyChanges) {
  AppVisibility visibility;
  std::vector<bool> seen;
  visibility.onVisibilityChanged.Add([&](bool shown) { seen.push_back(shown); });
  // The visibility starts as shown, so the first true is no change and stays silent. Of the six
  // reports only the second, fourth and sixth differ from the state before them.
  for (bool shown : {true, false, false, true, true, false}) visibility.Report(shown);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(visibility.shown());
}
