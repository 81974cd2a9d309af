#pragma once
// The map scene "World": the planet with its fog, the aim, the launch pad and rocket, the camera,
// the screen and the map's composition root.
namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game::content {

void BuildWorld(engine::Engine& engine, engine::Scene& scene);

}  // namespace game::content
