#include "engine/platform/FrontEnd.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

FrontEndModules AttachFrontEnd(Engine& engine, bool showStats) {
  Input* input = engine.Get<Input>();
  if (!input) input = &engine.Add<Input>();
  AppVisibility* visibility = engine.Get<AppVisibility>();
  if (!visibility) visibility = &engine.Add<AppVisibility>();
  auto& renderer = engine.Add<render::Renderer>();
  renderer.showStats = showStats;
  return {*input, *visibility, renderer};
}

}  // namespace engine
