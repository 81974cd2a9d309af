#pragma once
// A soft round shadow on the ground under its object: the cheap shadow of casual games.
#include "engine/core/Component.hpp"

namespace engine::render {

class BlobShadow : public Component {
 public:
  explicit BlobShadow(float radius = 0.5f) : radius(radius) {}
  float radius;  // world units
};

}  // namespace engine::render
