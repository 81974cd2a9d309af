#pragma once
// The sun of a scene: while one is in the scene, the renderer lights the world with it instead of
// its own default light.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::render {

class SceneLight : public Component {
 public:
  Vector3 direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.45f));  // where the light travels, world
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 0.75f;
  Color ambient{0.5f, 0.53f, 0.6f, 1.0f};
};

}  // namespace engine::render
