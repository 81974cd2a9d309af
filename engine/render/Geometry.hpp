#pragma once
// Low-poly meshes built in code. Faces are flat: every triangle has its own three vertices and
// the face's normal, which gives the faceted look without any extra shader work.
//
// Shapes are centred on the origin in the game's world convention (left-handed, y up):
//   Box        1 x 1 x 1
//   Cylinder   radius 0.5, height 1 (y -0.5..0.5)
//   Sphere     radius 0.5
//   Capsule    radius 0.5, height 2 (y -1..1)
//   Cone       base radius 0.5 at y -0.5, tip at y 0.5
//   Plane      1 x 1 in x and z, facing +y
//   HexPrism   corner radius 0.5, height 1, corners at 0, 60, ... degrees in the xz plane
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine::render {

struct Vertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector2 uv{0.0f};
  Color color{1.0f};
};

struct Geometry {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
  // Adds a flat convex face (3 or more corners, in order around the face) turned so that its
  // normal points away from `inside`. uvs may be empty (planar uvs from x and z) or one per corner.
  void AddFace(const std::vector<Vector3>& corners, const Vector3& inside, const std::vector<Vector2>& uvs = {},
               const Color& color = Color(1.0f));
  void Append(const Geometry& other);
};

enum class BuiltinMesh { Box, Cylinder, Sphere, Capsule, Cone, Plane, HexPrism, Quad, Count };

// "Box", "Cube", "Cylinder", "Sphere", "Capsule", "Cone", "Plane", "HexPrism", "Quad"; false when unknown.
bool ParseBuiltinMesh(std::string_view name, BuiltinMesh& shape);
const char* BuiltinMeshName(BuiltinMesh shape);

namespace shapes {
Geometry Box();
Geometry Cylinder(int segments = 12);
Geometry Sphere(int segments = 16, int rings = 8);
Geometry Capsule(int segments = 12, int capRings = 3);
Geometry Cone(int segments = 12);
Geometry Plane();
Geometry HexPrism();
// A 1 x 1 square in x and y facing -z (towards a camera looking along +z): billboards, particles.
Geometry Quad();
Geometry Build(BuiltinMesh shape);
}  // namespace shapes

}  // namespace engine::render
