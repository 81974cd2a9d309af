#pragma once
// The lab scenes, assembled from their layouts: ground, camera, joystick, the user interface, the
// worker, the lots and the lab's composition root (Game), which restores every lot from the saves.
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game::content {

}  // namespace game::content
namespace game {
struct LabLayout;
}  // namespace game
namespace game::content {

// Builds the lab of that layout into the scene being loaded.
void BuildLab(engine::Engine& engine, const LabLayout& layout);
// Builds the lab of that scene from the designer data's layout as it is now; a scene whose layout
// failed to load opens as a screen naming the reason.
void BuildLabScene(engine::Engine& engine, const std::string& sceneName);

// Registers a scene for every lab layout the designer data names, usable or not.
void RegisterLabScenes(engine::Engine& engine);

}  // namespace game::content
