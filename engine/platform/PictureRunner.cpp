#include <chrono>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/FrontEnd.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Gl.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

std::optional<render::Image> RenderPicture(Engine& engine, const PictureOptions& options) {
  std::string error;
  auto context = OffscreenContext::Create(options.width, options.height, &error);
  if (!context) {
    Log::Error("no picture: " + error);
    return std::nullopt;
  }
  engine.screen().width = options.width;
  engine.screen().height = options.height;
  RendererSwitches switches;
  switches.showStats = options.showStats;
  switches.active = false;  // only the last frame is drawn
  switches.worldScale = options.renderScale;
  render::Renderer* renderer = &AddRenderer(engine, switches);
  if (options.onGraphicsReady) options.onGraphicsReady(engine);
  const std::int64_t frames = options.frames > 0 ? options.frames : 1;
  using Clock = std::chrono::steady_clock;
  float update = 0.0f;
  for (std::int64_t i = 0; i < frames; ++i) {
    // Without stats the last frame draws itself; with them every frame only updates, and the last
    // one is drawn below. The frame before the last draws too: when the last one has just loaded a
    // scene, it draws nothing and the picture is the one the screen still shows.
    if (i + 2 == frames || (i + 1 == frames && !options.showStats)) renderer->active = true;
    if (i + 1 == frames && options.showStats) renderer->active = false;
    const auto begin = Clock::now();
    engine.Frame(options.frameTime);
    update = std::chrono::duration<float>(Clock::now() - begin).count();
    if (i + 1 == options.rebuildRendererAfterFrame) {
      renderer->active = true;  // the rebuilt one starts from a renderer that has drawn
      renderer->Render(engine);
      renderer->active = false;
      renderer = &RebuildRenderer(engine);
      if (options.onGraphicsReady) options.onGraphicsReady(engine);
    }
  }
  if (options.showStats && engine.IsSceneSetUp()) {
    // The stats describe the frame drawn before them. The last frame is drawn three times (the
    // world stands still): once to warm up (programs built, meshes uploaded: a picture is a first
    // frame), once timed to the end of the drawing, and once with the stats of the timed one, so
    // that they tell the time and the draw calls of the very frame the picture shows.
    renderer->Render(engine);
    const auto begin = Clock::now();
    renderer->Render(engine);
    glFinish();
    renderer->SetFrameTime(update + std::chrono::duration<float>(Clock::now() - begin).count());
    renderer->Render(engine);
  }
  render::Image picture = context->ReadPixels();
  engine.Remove<render::Renderer>();
  return picture;
}

bool RunToPicture(Engine& engine, const PictureOptions& options, const std::string& path) {
  const auto picture = RenderPicture(engine, options);
  if (!picture || !render::SavePng(path, *picture)) return false;
  Log::Info("wrote " + path);
  return true;
}

}  // namespace engine
