#include <chrono>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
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
  auto& renderer = engine.Add<render::Renderer>();
  renderer.showStats = options.showStats;
  renderer.active = false;  // only the last frame is drawn
  if (options.onGraphicsReady) options.onGraphicsReady(engine);
  const std::int64_t frames = options.frames > 0 ? options.frames : 1;
  for (std::int64_t i = 0; i < frames; ++i) {
    if (i + 1 == frames) renderer.active = true;
    const auto begin = std::chrono::steady_clock::now();
    engine.Frame(options.frameTime);
    if (renderer.active) {
      glFinish();  // the drawing itself, not only handing it over
      renderer.SetFrameTime(std::chrono::duration<float>(std::chrono::steady_clock::now() - begin).count());
    }
  }
  // The stats describe the frame drawn before them: draw the last one again (the world stands
  // still), so that they tell the time and draw calls of the very frame the picture shows.
  if (options.showStats) renderer.Render(engine);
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
