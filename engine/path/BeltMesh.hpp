#pragma once
// The running surface of a conveyor belt laid along a BezierPath: a strip of the given width whose
// texture repeats every textureLength units along the path. The texture's v runs against the
// direction of travel, so scrolling the main texture's offset by (0, s) per second ("_BaseMap_SC",
// drawn by the renderer) moves the pattern forward at s x textureLength units per second: with a
// textureLength of 1, the pattern keeps pace with products moving at the same speed.
#include <memory>

#include "engine/fx/MeshData.hpp"
#include "engine/path/BezierPath.hpp"

namespace engine {

struct BeltShape {
  float width = 0.8f;
  float textureLength = 1.0f;
  float height = 0.0f;  // lift of the surface above the path
  int piecesPerUnit = 4;
};

// Triangles in the local space of the path's object (give them to a renderer on that object or on
// a child that sits at its origin). Empty when the path has no length.
std::shared_ptr<MeshData> BuildBeltMesh(const BezierPath& path, const BeltShape& shape = {});

}  // namespace engine
