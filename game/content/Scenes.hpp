#pragma once
#include <string>

#include "game/core/SceneNames.hpp"

namespace engine {
class Engine;
}

namespace game::content {

// The scene the game opens first.
inline const char* const kStartupScene = "Startup";
using game::kDefaultLabScene;
using game::kFirstLabScene;
using game::kWorldScene;

// Registers every scene of the game with the engine's scene manager. The laboratories' scenes are
// named by the map configuration the engine holds (DesignerData), when it holds one.
void RegisterScenes(engine::Engine& engine);

}  // namespace game::content
