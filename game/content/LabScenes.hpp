#pragma once
// The lab scenes, assembled from their layouts: ground, camera, joystick, the user interface, the
// worker, the lots and the lab's composition root (Game), which restores every lot from the saves.
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game::content {

struct LabLayout;

// Builds the lab of that layout into the scene being loaded.
void BuildLab(engine::Engine& engine, const LabLayout& layout);

// Registers a scene for every lab layout.
void RegisterLabScenes(engine::Engine& engine);

}  // namespace game::content
