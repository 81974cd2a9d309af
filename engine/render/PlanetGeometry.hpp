#pragma once
// The hex planet as one mesh: every tile a raised polygon (its top, and side walls down to the
// sphere) in a fixed run of vertices, so a tile whose look changed rewrites only its own run.
#include <vector>

#include "engine/render/Geometry.hpp"

namespace engine {
class HexGrid;
}

namespace engine::render {

class PlanetGeometry {
 public:
  // How much lighter the highlighted tile is drawn (0: not at all, 1: white).
  static constexpr float kHighlight = 0.35f;

  // Every tile of the grid, in tile order.
  void Build(const HexGrid& grid);
  // Recomputes one tile's vertices in place; false for a tile the geometry does not hold.
  bool RewriteTile(const HexGrid& grid, int tile);

  const Geometry& geometry() const { return geometry_; }
  int TileCount() const { return static_cast<int>(firstVertex_.size()); }
  size_t FirstVertex(int tile) const { return firstVertex_[static_cast<size_t>(tile)]; }
  size_t VertexCount(int tile) const { return vertexCount_[static_cast<size_t>(tile)]; }

 private:
  // Writes the tile's vertices from `first` on (growing the list when building).
  void WriteTile(const HexGrid& grid, int tile, size_t first);

  Geometry geometry_;
  std::vector<size_t> firstVertex_;
  std::vector<size_t> vertexCount_;
};

}  // namespace engine::render
