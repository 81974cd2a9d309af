#pragma once
// "EngineDemo": a small scene that shows what the engine draws and how it is steered — ground, a
// walking capsule with a pose, a hundred crates of one material, a fountain of particles, a label,
// a button that counts its taps (saved) and a small hex planet that turns by drag.
namespace engine {
class Engine;
}

namespace app {

inline const char* const kEngineDemoScene = "EngineDemo";
// The preference that keeps how often the demo's button was tapped.
inline const char* const kEngineDemoTapsKey = "EngineDemoTaps";

void RegisterEngineDemo(engine::Engine& engine);

}  // namespace app
