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

// A scene that only says something on screen: a placeholder, or a lab that can't open and why.
// The caption is rich text; its second line may be smaller.
void BuildNoticeScreen(engine::Engine& engine, const std::string& caption, float fontSize);
// A designer-data problem ("/path/file.json: field: reason") as lines that fit a phone's screen:
// the file's name, the field, the reason.
std::string ProblemLines(const std::string& problem);

}  // namespace game::content
