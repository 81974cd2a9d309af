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

using namespace engine;

namespace {

bool HasOffscreenGl() {
  static const bool available = OffscreenContext::Create(8, 8) != nullptr;
  return available;
}

// Counts the frames the renderer drew and remembers the screen it drew to.
struct DrawCounter {
  int drawn = 0;
  int width = 0, height = 0;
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

TEST(PictureRunner, RunsAllFramesDrawsOnlyTheLastAndWritesThePng) {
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
  std::remove(path.c_str());
  ASSERT_TRUE(RunToPicture(world, options, path));
  EXPECT_EQ(world.time().frameCount, 10);
  EXPECT_EQ(counter.drawn, 1);
  EXPECT_EQ(counter.width, 64);
  EXPECT_EQ(counter.height, 96);
  EXPECT_EQ(world.Get<render::Renderer>(), nullptr) << "the renderer goes with its context";
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST(PictureRunner, AnUnwritablePathFailsAndSaysSo) {
  if (!HasOffscreenGl()) GTEST_SKIP() << "no offscreen OpenGL ES on this machine";
  Engine world;
  LogCapture log;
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
  for (bool shown : {true, false, false, true, true, false}) visibility.Report(shown);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(visibility.shown());
}
