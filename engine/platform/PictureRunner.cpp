#include <chrono>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GraphicsRunner.hpp"
#include "engine/platform/OffscreenContext.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

bool RunToPicture(Engine& engine, const PictureOptions& options, const std::string& path) {
  std::string error;
  auto context = OffscreenContext::Create(options.width, options.height, &error);
  if (!context) {
    Log::Error("no picture: " + error);
    return false;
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
  const bool written = render::SavePng(path, context->ReadPixels());
  engine.Set<render::Renderer>(nullptr);
  if (written) Log::Info("wrote " + path);
  return written;
}

}  // namespace engine
