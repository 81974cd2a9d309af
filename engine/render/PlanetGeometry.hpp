#pragma once
// The hex planet as one mesh: every tile a raised polygon in a fixed run of vertices (its top, and
// one wall per side), so a tile whose look changed rewrites only its own run.
//
// A wall shows only where its tile stands higher than the neighbour across that side, and only as
// high as the difference: the neighbour's top covers the rest. Walls that do not show are not in
// the index list at all (their vertices are folded flat onto the top edge).
//
// The indices come in chunks of neighbouring tiles (each a run of indices: the tiles' tops, then
// the walls that show), so that the chunks on the far side of the planet can be left out of a
// draw (MayShow).
#include <cstdint>
#include <utility>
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
  // Planets with fewer tiles are one chunk: drawn whole, in one call.
  static constexpr int kTilesForChunks = 6000;

  struct Chunk {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;    // drawn now: the tops and the walls that show
    std::uint32_t capacity = 0;      // the tops and every wall
    std::uint32_t topIndices = 0;    // the tops' share, first in the run
    Vector3 axis{0.0f, 1.0f, 0.0f};  // unit, the planet's own space
    float spread = 0.0f;             // radians: the widest angle of a tile corner from the axis
    float topRadius = 0.0f;          // the highest of its tiles' tops, from the centre
  };

  // Every tile of the grid, in tile order.
  void Build(const HexGrid& grid);
  // Recomputes one tile's vertices in place; when its height changed, also the walls of the
  // neighbours that face it, and marks the chunks whose walls to draw changed. False for a tile the
  // geometry does not hold.
  bool RewriteTile(const HexGrid& grid, int tile);
  // Lists again the walls to draw of the chunks marked since the last call (once after a batch of
  // rewrites: a strike that raises many tiles lists each chunk once).
  void WriteChangedWallLists();

  const Geometry& geometry() const { return geometry_; }
  int TileCount() const { return static_cast<int>(firstVertex_.size()); }
  size_t FirstVertex(int tile) const { return firstVertex_[static_cast<size_t>(tile)]; }
  size_t VertexCount(int tile) const { return vertexCount_[static_cast<size_t>(tile)]; }
  const std::vector<Chunk>& chunks() const { return chunks_; }
  std::uint32_t ChunkOf(int tile) const { return chunkOf_[static_cast<size_t>(tile)]; }
  // Indices drawn now, over all chunks.
  size_t DrawnIndexCount() const;

  // What changed since ClearChanges: tiles whose vertex runs RewriteTile rewrote, and runs of
  // indices (first, count) that WriteChangedWallLists rewrote.
  const std::vector<int>& changedTiles() const { return changedTiles_; }
  const std::vector<std::pair<size_t, size_t>>& changedIndexRanges() const { return changedIndices_; }
  void ClearChanges();

  // Whether anything of the chunk can be seen from `viewer` (the planet's own space): a position
  // for a perspective view, the direction towards the viewer for an orthographic one. No tile lies
  // lower than baseRadius from the centre, so that ball hides what is behind it; the chunk's own
  // top says how far past the horizon its tiles still show (a chunk of sea, hardly at all).
  static bool MayShow(const Chunk& chunk, const Vector3& viewer, bool orthographic, float baseRadius);

 private:
  // Writes the tile's vertices from `first` on.
  void WriteTile(const HexGrid& grid, int tile, size_t first);
  void WriteWalls(int tile, const Vector3& axis, const Color& wall);
  // Lists the walls that show, after the chunk's tops; notes the range written.
  void WriteWallIndices(int chunk);
  bool WallShows(int tile, int side) const;
  int NeighbourAcross(int tile, int side) const;
  void AssignChunks(const HexGrid& grid);
  void NoteTile(int tile);

  Geometry geometry_;
  std::vector<size_t> firstVertex_;
  std::vector<size_t> vertexCount_;
  // Per tile: the top's height (radius over the sphere's 0.5) it was written with, whether its
  // corners run the other way round, its neighbours in side order, its chunk.
  std::vector<float> top_;
  std::vector<std::uint8_t> reversed_;
  std::vector<std::int32_t> sideNeighbour_;  // 6 per tile
  std::vector<std::uint32_t> chunkOf_;
  std::vector<Chunk> chunks_;
  std::vector<int> chunkTiles_;            // tiles grouped by chunk
  std::vector<std::uint32_t> chunkStart_;  // into chunkTiles_, one more than chunks
  std::vector<int> changedTiles_;
  std::vector<std::uint32_t> tileStamp_;
  std::uint32_t stamp_ = 1;
  std::vector<std::pair<size_t, size_t>> changedIndices_;
  std::vector<std::uint8_t> chunkDirty_;
  std::vector<std::uint32_t> dirtyChunks_;
};

}  // namespace engine::render
