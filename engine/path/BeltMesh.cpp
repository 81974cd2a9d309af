/*
 * Builds a belt's surface by walking the path at evenly spaced distances, placing a left and a
 * right vertex at each stop and joining neighbouring stops with two triangles. The path answers in
 * world space, so positions and normals are turned back into the local space of its object.
 */
#include "engine/path/BeltMesh.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {

std::shared_ptr<MeshData> BuildBeltMesh(const BezierPath& path, const BeltShape& shape) {
  auto mesh = std::make_shared<MeshData>();
  const float length = path.length();
  if (length <= 0.0f) return mesh;
  const Transform& frame = path.transform();
  // Rounded up, so no piece is longer than asked for: length 2.6 at 4 per unit gives 10.4, hence
  // 11 pieces.
  const int pieces = std::max(1, static_cast<int>(std::ceil(length * static_cast<float>(shape.piecesPerUnit))));
  const float half = shape.width * 0.5f;
  // Runs to pieces inclusive, since n pieces need n + 1 rows of vertices.
  for (int i = 0; i <= pieces; ++i) {
    const float distance = length * static_cast<float>(i) / static_cast<float>(pieces);
    const Vector3 centre = path.PointAtDistance(distance);
    const Quaternion turn = path.RotationAtDistance(distance);
    const Vector3 side = math::Rotate(turn, math::Right()) * half;
    const Vector3 lift = math::Rotate(turn, math::Up()) * shape.height;
    const Vector3 normal = frame.InverseTransformDirection(math::Rotate(turn, math::Up()));
    const float v = -distance / shape.textureLength;
    // Left goes in before right, so row i owns vertices 2i and 2i + 1. The indices below depend on
    // that: row 1 has base 0 and adds triangles 0, 2, 1 and 1, 2, 3.
    for (const float s : {-1.0f, 1.0f}) {
      mesh->positions.push_back(frame.InverseTransformPoint(centre + lift + side * s));
      mesh->normals.push_back(normal);
      mesh->uvs.emplace_back(s < 0.0f ? 0.0f : 1.0f, v);
    }
    if (i > 0) {
      const auto base = static_cast<std::uint32_t>(2 * (i - 1));
      // Counter-clockwise seen from above in a left-handed, y-up world: left, right, next left...
      mesh->indices.insert(mesh->indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
  }
  mesh->MarkAllChanged();
  return mesh;
}

}  // namespace engine
