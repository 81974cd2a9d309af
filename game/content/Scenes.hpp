#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace game::content {

// The scene the game opens first.
inline const char* const kStartupScene = "Startup";
// The lab a first start opens: the one with first-launch guidance.
inline const char* const kFirstLabScene = "Laboratory 1 extended";
inline const char* const kDefaultLabScene = "Laboratory 1";
inline const char* const kWorldScene = "World";

// Registers every scene of the game with the engine's scene manager. The laboratories' scenes are
// named by the map configuration the engine holds (DesignerData), when it holds one.
void RegisterScenes(engine::Engine& engine);

}  // namespace game::content
