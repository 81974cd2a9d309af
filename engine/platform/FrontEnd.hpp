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

}  // namespace engine
