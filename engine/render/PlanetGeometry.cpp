#include "engine/render/PlanetGeometry.hpp"

#include "engine/hexgrid/HexGrid.hpp"

namespace engine::render {
namespace {
constexpr float kBaseRadius = 0.5f * 0.985f;  // walls reach a little below the surface: no seams
}

void PlanetGeometry::Build(const HexGrid& grid) {
  geometry_ = Geometry();
  firstVertex_.clear();
  vertexCount_.clear();
  for (int tile = 0; tile < grid.TileCount(); ++tile) {
    const size_t corners = grid.Corners(tile).size();
    const size_t first = geometry_.vertices.size();
    firstVertex_.push_back(first);
    vertexCount_.push_back(corners * 5);  // the top's corners, and four per wall
    geometry_.vertices.resize(first + corners * 5);
    const auto base = static_cast<std::uint32_t>(first);
    for (std::uint32_t i = 1; i + 1 < corners; ++i) {
      geometry_.indices.insert(geometry_.indices.end(), {base, base + i, base + i + 1});
    }
    for (std::uint32_t side = 0; side < corners; ++side) {
      const std::uint32_t q = base + static_cast<std::uint32_t>(corners) + side * 4;
      geometry_.indices.insert(geometry_.indices.end(), {q, q + 1, q + 2, q, q + 2, q + 3});
    }
    WriteTile(grid, tile, first);
  }
}

bool PlanetGeometry::RewriteTile(const HexGrid& grid, int tile) {
  if (tile < 0 || tile >= TileCount() || !grid.IsTile(tile)) return false;
  if (grid.Corners(tile).size() * 5 != VertexCount(tile)) return false;
  WriteTile(grid, tile, FirstVertex(tile));
  return true;
}

void PlanetGeometry::WriteTile(const HexGrid& grid, int tile, size_t first) {
  const auto corners = grid.Corners(tile);
  const size_t n = corners.size();
  const Vector3 axis = glm::normalize(grid.Centre(tile));
  const float top = grid.SurfaceRadius(tile) / 0.5f;
  Color color = grid.TileColor(tile);
  if (grid.highlightedTile() == tile) color = Color(glm::mix(Vector3(color), Vector3(1.0f), kHighlight), color.a);

  Vertex* v = &geometry_.vertices[first];
  // The corners are ordered around the tile; the fan must wind counter-clockwise about the
  // outward axis, so the order is turned round when it runs the other way.
  const Vector3 turn = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  const bool reversed = glm::dot(turn, axis) < 0.0f;
  auto corner = [&](size_t i) { return corners[reversed ? (n - i) % n : i]; };
  for (size_t i = 0; i < n; ++i) {
    v[i].position = corner(i) * top;
    v[i].normal = axis;
    v[i].uv = Vector2(0.0f);
    v[i].color = color;
  }
  const Color wall(Vector3(color) * 0.8f, color.a);
  for (size_t side = 0; side < n; ++side) {
    const Vector3 a = corner(side);
    const Vector3 b = corner((side + 1) % n);
    const Vector3 middle = 0.5f * (a + b);
    Vector3 out = middle - axis * glm::dot(middle, axis);
    out = glm::dot(out, out) > 1e-12f ? glm::normalize(out) : axis;
    Vertex* q = v + n + side * 4;
    // Counter-clockwise about `out`: along the top edge backwards, then down.
    const Vector3 quad[4] = {b * top, a * top, a * (kBaseRadius / 0.5f), b * (kBaseRadius / 0.5f)};
    for (int k = 0; k < 4; ++k) {
      q[k].position = quad[k];
      q[k].normal = out;
      q[k].uv = Vector2(0.0f);
      q[k].color = wall;
    }
  }
}

}  // namespace engine::render
