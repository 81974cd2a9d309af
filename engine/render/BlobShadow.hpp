#pragma once
// A soft shadow on the ground under its object, drawn as a dark soft-edged disc: the cheap contact
// shadow of casual games. Round (radius) or an ellipse of a footprint in the object's own frame,
// turned and scaled with the object (a building that grows in grows its shadow). It lies on the
// ground plane (lifted, for a slab), or at the object's own base (a product on a mat or on the
// stack shades what it stands on), and fades out as its object rises.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::render {

class BlobShadow : public Component {
 public:
  explicit BlobShadow(float radius = 0.5f) : radius(radius) {}
  float radius;                  // world units, when no footprint is given
  Vector2 footprint{0.0f};       // full width (x) and depth (z) in the object's frame; overrides radius
  Vector2 offset{0.0f};          // the middle, in the object's frame (x, z)
  float lift = 0.0f;             // drawn this high above the ground plane (a slab's top)
  bool atBase = false;           // drawn at the object's own height instead of the ground
  float fadeHeight = 0.0f;       // gone once the object is this high above the ground; 0: never fades
  float darkness = 0.35f;        // the middle's opacity
};

}  // namespace engine::render
