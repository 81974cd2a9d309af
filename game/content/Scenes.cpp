#include "game/content/Scenes.hpp"

#include "engine/core/Engine.hpp"

namespace game::content {

void RegisterScenes(engine::Engine& engine) {
  engine.scenes().Register(kStartupScene, [](engine::Engine&, engine::Scene&) {});
}

}  // namespace game::content
