#pragma once
// "EngineDemo": a small scene that shows what the engine draws and how it is steered — ground, a
// walking capsule with a pose, a hundred crates of one material, a fountain of particles, a label,
// a button and a small hex planet that turns by drag.
namespace engine {
class Engine;
}

namespace app {

inline const char* const kEngineDemoScene = "EngineDemo";

void RegisterEngineDemo(engine::Engine& engine);

}  // namespace app
