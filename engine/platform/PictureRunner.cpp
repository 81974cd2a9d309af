#include <chrono>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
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
    const auto begin = std::chrono::steady_clock::now();
    if (i + 1 == frames) renderer.active = true;
    engine.Frame(options.frameTime);
    renderer.SetFrameTime(std::chrono::duration<float>(std::chrono::steady_clock::now() - begin).count());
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
