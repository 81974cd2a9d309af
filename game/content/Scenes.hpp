#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace game::content {

// The scene the game opens first.
inline const char* const kStartupScene = "Startup";

// Registers every scene of the game with the engine's scene manager.
void RegisterScenes(engine::Engine& engine);

}  // namespace game::content
