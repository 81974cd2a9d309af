#pragma once
// What every front end that draws (a desktop window, the web page) attaches to the engine: the
// input it feeds, the visibility it reports and a renderer of its own.
namespace engine {

class Engine;
class Input;
class AppVisibility;
namespace render {
class Renderer;
}

struct FrontEndModules {
  Input& input;
  AppVisibility& visibility;
  render::Renderer& renderer;
};

// Finds (or adds) the input and the visibility, and adds a renderer: the caller removes it before
// its GL context goes.
FrontEndModules AttachFrontEnd(Engine& engine, bool showStats);

// The renderer's switches, kept while it is built again.
struct RendererSwitches {
  bool showStats = false;
  bool active = true;
  float worldScale = 1.0f;
};
// Removes the renderer with its GPU objects (on a lost context the deletions do nothing) and
// gives its switches; the defaults when there was none.
RendererSwitches DropRenderer(Engine& engine);
// Adds a renderer that builds every mesh, texture and program again, as it is first drawn, from
// what the scenes and the engine keep on the CPU: the world goes on as it was.
render::Renderer& AddRenderer(Engine& engine, const RendererSwitches& switches);
// Both at once, on a live context (after a context was lost and restored, or to prove the path).
inline render::Renderer& RebuildRenderer(Engine& engine) { return AddRenderer(engine, DropRenderer(engine)); }

}  // namespace engine
