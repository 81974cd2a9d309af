/*
 * Gives the engine the modules a drawing front end needs, and carries the renderer's switches from
 * DropRenderer to AddRenderer when it is built again.
 */
#include "engine/platform/FrontEnd.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AppVisibility.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

FrontEndModules AttachFrontEnd(Engine& engine, bool showStats) {
  Input* input = engine.Get<Input>();
  // An Input or AppVisibility already in the engine is used as it is, so subscriptions to it stay;
  // only the renderer is always added.
  if (!input) input = &engine.Add<Input>();
  AppVisibility* visibility = engine.Get<AppVisibility>();
  if (!visibility) visibility = &engine.Add<AppVisibility>();
  RendererSwitches switches;
  switches.showStats = showStats;
  return {*input, *visibility, AddRenderer(engine, switches)};
}

RendererSwitches DropRenderer(Engine& engine) {
  RendererSwitches switches;
  if (const auto* renderer = engine.Get<render::Renderer>()) {
    // The switches are copied before Remove, since the renderer cannot be read afterwards.
    switches.showStats = renderer->showStats;
    switches.active = renderer->active;
    switches.worldScale = renderer->worldScale;
    engine.Remove<render::Renderer>();
  }
  return switches;
}

render::Renderer& AddRenderer(Engine& engine, const RendererSwitches& switches) {
  auto& renderer = engine.Add<render::Renderer>();
  renderer.showStats = switches.showStats;
  renderer.active = switches.active;
  renderer.worldScale = switches.worldScale;
  return renderer;
}

}  // namespace engine
