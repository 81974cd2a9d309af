#include "engine/render/PlanetGeometry.hpp"

#include <algorithm>
#include <cmath>

#include "engine/hexgrid/HexGrid.hpp"

namespace engine::render {
namespace {

constexpr int kMaxSides = HexSphere::MaxSides;

// The cube face and cell of a direction: neighbouring tiles share a cell, and a cell's tiles lie
// within a small cone.
std::uint32_t CubeCell(const Vector3& d, int cellsPerSide) {
  const Vector3 a = glm::abs(d);
  int axis = 0;
  if (a.y > a[axis]) axis = 1;
  if (a.z > a[axis]) axis = 2;
  const int face = axis * 2 + (d[axis] < 0.0f ? 1 : 0);
  const float along = a[axis] > 0.0f ? a[axis] : 1.0f;
  const auto cell = [&](float x) {
    return std::clamp(static_cast<int>((x / along + 1.0f) * 0.5f * static_cast<float>(cellsPerSide)), 0,
                      cellsPerSide - 1);
  };
  const int u = cell(d[(axis + 1) % 3]), v = cell(d[(axis + 2) % 3]);
  return static_cast<std::uint32_t>((face * cellsPerSide + u) * cellsPerSide + v);
}

}  // namespace

void PlanetGeometry::Build(const HexGrid& grid) {
  const int tiles = grid.TileCount();
  const size_t count = static_cast<size_t>(tiles);
  geometry_.vertices.clear();
  geometry_.indices.clear();
  firstVertex_.resize(count);
  vertexCount_.resize(count);
  top_.resize(count);
  reversed_.resize(count);
  sideNeighbour_.assign(count * kMaxSides, -1);
  tileStamp_.assign(count, 0);
  stamp_ = 1;
  changedTiles_.clear();
  changedIndices_.clear();

  size_t vertices = 0;
  for (int tile = 0; tile < tiles; ++tile) {
    const auto corners = grid.Corners(tile);
    const size_t n = corners.size();
    const size_t t = static_cast<size_t>(tile);
    firstVertex_[t] = vertices;
    vertexCount_[t] = n * 5;  // the top's corners, and four per wall
    vertices += n * 5;
    top_[t] = grid.SurfaceRadius(tile) / HexSphere::Radius;
    // The corners are ordered around the tile; the fan must wind counter-clockwise about the
    // outward axis, so the order is turned round when it runs the other way.
    const Vector3 turn = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const bool reversed = glm::dot(turn, grid.Centre(tile)) < 0.0f;
    reversed_[t] = reversed ? 1 : 0;
    // Corner k lies between neighbours k and k + 1, so the side from corner k to corner k + 1 faces
    // neighbour k + 1 (and, the other way round, the side from corner n − k faces neighbour n − k).
    const auto neighbours = grid.Neighbours(tile);
    for (size_t side = 0; side < n; ++side) {
      sideNeighbour_[t * kMaxSides + side] = neighbours[reversed ? (n - side) % n : (side + 1) % n];
    }
  }
  geometry_.vertices.resize(vertices);
  for (int tile = 0; tile < tiles; ++tile) WriteTile(grid, tile, FirstVertex(tile));

  AssignChunks(grid);
  for (size_t c = 0; c < chunks_.size(); ++c) WriteWallIndices(static_cast<int>(c));
  ClearChanges();
}

void PlanetGeometry::AssignChunks(const HexGrid& grid) {
  const int tiles = grid.TileCount();
  // A small planet is one chunk (one draw). A big one is cut along a cube's faces into cells of about
  // 130 tiles (40,962 tiles: 7 × 7 cells a face): a chunk that small can be left out close to the
  // horizon, so little more than the half in view is drawn, in a hundred-odd calls.
  const bool single = tiles < kTilesForChunks;
  const int cellsPerSide = std::clamp(static_cast<int>(std::lround(std::sqrt(tiles / 800.0))), 1, 8);
  const size_t cells = single ? 1 : static_cast<size_t>(6 * cellsPerSide * cellsPerSide);
  std::vector<std::uint32_t> cellOf(static_cast<size_t>(tiles), 0);
  std::vector<std::uint32_t> perCell(cells, 0);
  for (int tile = 0; tile < tiles; ++tile) {
    if (!single) cellOf[static_cast<size_t>(tile)] = CubeCell(grid.Centre(tile), cellsPerSide);
    ++perCell[cellOf[static_cast<size_t>(tile)]];
  }
  // Cells without tiles make no chunk.
  std::vector<std::uint32_t> chunkOfCell(cells, 0);
  chunks_.clear();
  chunkStart_.assign(1, 0);
  for (size_t cell = 0; cell < cells; ++cell) {
    if (perCell[cell] == 0) continue;
    chunkOfCell[cell] = static_cast<std::uint32_t>(chunks_.size());
    chunks_.emplace_back();
    chunkStart_.push_back(chunkStart_.back() + perCell[cell]);
  }
  chunkOf_.resize(static_cast<size_t>(tiles));
  chunkTiles_.resize(static_cast<size_t>(tiles));
  std::vector<std::uint32_t> fill(chunkStart_.begin(), chunkStart_.end() - 1);
  for (int tile = 0; tile < tiles; ++tile) {
    const std::uint32_t chunk = chunkOfCell[cellOf[static_cast<size_t>(tile)]];
    chunkOf_[static_cast<size_t>(tile)] = chunk;
    chunkTiles_[fill[chunk]++] = tile;
  }

  std::uint32_t index = 0;
  for (size_t c = 0; c < chunks_.size(); ++c) {
    Chunk& chunk = chunks_[c];
    Vector3 sum(0.0f);
    std::uint32_t tops = 0, walls = 0;
    for (std::uint32_t i = chunkStart_[c]; i < chunkStart_[c + 1]; ++i) {
      const int tile = chunkTiles_[i];
      sum += grid.Centre(tile);
      const auto n = static_cast<std::uint32_t>(grid.Corners(tile).size());
      tops += (n - 2) * 3;
      walls += n * 6;
    }
    chunk.axis = glm::dot(sum, sum) > 0.0f ? glm::normalize(sum) : Vector3(0.0f, 1.0f, 0.0f);
    float widest = 1.0f;
    for (std::uint32_t i = chunkStart_[c]; i < chunkStart_[c + 1]; ++i) {
      for (const Vector3& corner : grid.Corners(chunkTiles_[i])) {
        widest = std::min(widest, glm::dot(chunk.axis, glm::normalize(corner)));
      }
    }
    chunk.spread = std::acos(std::clamp(widest, -1.0f, 1.0f));
    chunk.firstIndex = index;
    chunk.topIndices = tops;
    chunk.capacity = tops + walls;
    chunk.indexCount = tops;
    index += chunk.capacity;
  }
  geometry_.indices.assign(index, 0);
  for (size_t c = 0; c < chunks_.size(); ++c) {
    std::uint32_t* out = geometry_.indices.data() + chunks_[c].firstIndex;
    for (std::uint32_t i = chunkStart_[c]; i < chunkStart_[c + 1]; ++i) {
      const int tile = chunkTiles_[i];
      const auto base = static_cast<std::uint32_t>(FirstVertex(tile));
      const auto n = static_cast<std::uint32_t>(grid.Corners(tile).size());
      for (std::uint32_t k = 1; k + 1 < n; ++k) {
        *out++ = base;
        *out++ = base + k;
        *out++ = base + k + 1;
      }
    }
  }
  chunkDirty_.assign(chunks_.size(), 0);
  dirtyChunks_.clear();
}

bool PlanetGeometry::RewriteTile(const HexGrid& grid, int tile) {
  if (tile < 0 || tile >= TileCount() || !grid.IsTile(tile)) return false;
  if (grid.Corners(tile).size() * 5 != VertexCount(tile)) return false;
  const size_t t = static_cast<size_t>(tile);
  const float before = top_[t];
  top_[t] = grid.SurfaceRadius(tile) / HexSphere::Radius;
  WriteTile(grid, tile, FirstVertex(tile));
  NoteTile(tile);
  if (top_[t] != before) {
    // The walls between this tile and its neighbours changed height or showing, on either side.
    auto mark = [this](int which) {
      const std::uint32_t chunk = chunkOf_[static_cast<size_t>(which)];
      if (!chunkDirty_[chunk]) {
        chunkDirty_[chunk] = 1;
        dirtyChunks_.push_back(chunk);
      }
    };
    mark(tile);
    const size_t sides = grid.Corners(tile).size();
    for (size_t side = 0; side < sides; ++side) {
      const int neighbour = sideNeighbour_[t * kMaxSides + side];
      const Vertex* topVertex = &geometry_.vertices[FirstVertex(neighbour)];
      const Vector3 axis = topVertex->normal;
      const Color wall(Vector3(topVertex->color) * 0.8f, topVertex->color.a);
      WriteWalls(neighbour, axis, wall);
      NoteTile(neighbour);
      mark(neighbour);
    }
  }
  return true;
}

void PlanetGeometry::WriteChangedWallLists() {
  for (std::uint32_t chunk : dirtyChunks_) {
    WriteWallIndices(static_cast<int>(chunk));
    chunkDirty_[chunk] = 0;
  }
  dirtyChunks_.clear();
}

void PlanetGeometry::NoteTile(int tile) {
  std::uint32_t& seen = tileStamp_[static_cast<size_t>(tile)];
  if (seen == stamp_) return;
  seen = stamp_;
  changedTiles_.push_back(tile);
}

void PlanetGeometry::ClearChanges() {
  changedTiles_.clear();
  changedIndices_.clear();
  if (++stamp_ == 0) {  // wrapped round: old stamps could match again
    std::fill(tileStamp_.begin(), tileStamp_.end(), 0u);
    stamp_ = 1;
  }
}

size_t PlanetGeometry::DrawnIndexCount() const {
  size_t total = 0;
  for (const Chunk& chunk : chunks_) total += chunk.indexCount;
  return total;
}

int PlanetGeometry::NeighbourAcross(int tile, int side) const {
  return sideNeighbour_[static_cast<size_t>(tile) * kMaxSides + static_cast<size_t>(side)];
}

bool PlanetGeometry::WallShows(int tile, int side) const {
  const int neighbour = NeighbourAcross(tile, side);
  return neighbour >= 0 && top_[static_cast<size_t>(tile)] > top_[static_cast<size_t>(neighbour)];
}

void PlanetGeometry::WriteWallIndices(int c) {
  Chunk& chunk = chunks_[static_cast<size_t>(c)];
  const std::uint32_t begin = chunk.firstIndex + chunk.topIndices;
  std::uint32_t* out = geometry_.indices.data() + begin;
  std::uint32_t* const start = out;
  float highest = 0.0f;
  for (std::uint32_t i = chunkStart_[static_cast<size_t>(c)]; i < chunkStart_[static_cast<size_t>(c) + 1]; ++i) {
    const int tile = chunkTiles_[i];
    highest = std::max(highest, top_[static_cast<size_t>(tile)]);
    const size_t n = VertexCount(tile) / 5;
    const auto base = static_cast<std::uint32_t>(FirstVertex(tile) + n);
    for (size_t side = 0; side < n; ++side) {
      if (!WallShows(tile, static_cast<int>(side))) continue;
      const std::uint32_t q = base + static_cast<std::uint32_t>(side) * 4;
      *out++ = q;
      *out++ = q + 1;
      *out++ = q + 2;
      *out++ = q;
      *out++ = q + 2;
      *out++ = q + 3;
    }
  }
  const auto walls = static_cast<std::uint32_t>(out - start);
  const std::uint32_t previous = chunk.indexCount - chunk.topIndices;
  // What is no longer drawn is cleared, so the list holds no stale walls.
  if (previous > walls) std::fill(out, start + previous, 0u);
  chunk.indexCount = chunk.topIndices + walls;
  chunk.topRadius = highest * HexSphere::Radius;
  changedIndices_.emplace_back(begin, std::max(walls, previous));
}

void PlanetGeometry::WriteTile(const HexGrid& grid, int tile, size_t first) {
  const auto corners = grid.Corners(tile);
  const size_t n = corners.size();
  const Vector3 axis = glm::normalize(grid.Centre(tile));
  const float top = top_[static_cast<size_t>(tile)];
  Color color = grid.TileColor(tile);
  if (grid.highlightedTile() == tile) color = Color(glm::mix(Vector3(color), Vector3(1.0f), kHighlight), color.a);

  Vertex* v = &geometry_.vertices[first];
  const bool reversed = reversed_[static_cast<size_t>(tile)] != 0;
  for (size_t i = 0; i < n; ++i) {
    v[i].position = corners[reversed ? (n - i) % n : i] * top;
    v[i].normal = axis;
    v[i].uv = Vector2(0.0f);
    v[i].color = color;
  }
  WriteWalls(tile, axis, Color(Vector3(color) * 0.8f, color.a));
}

void PlanetGeometry::WriteWalls(int tile, const Vector3& axis, const Color& wall) {
  const size_t t = static_cast<size_t>(tile);
  const size_t n = VertexCount(tile) / 5;
  Vertex* v = &geometry_.vertices[FirstVertex(tile)];
  const float top = top_[t];
  for (size_t side = 0; side < n; ++side) {
    // The top's corners, back at the sphere's radius.
    const Vector3 a = v[side].position / top;
    const Vector3 b = v[(side + 1) % n].position / top;
    const Vector3 middle = 0.5f * (a + b);
    Vector3 out = middle - axis * glm::dot(middle, axis);
    out = glm::dot(out, out) > 1e-12f ? glm::normalize(out) : axis;
    // Down to the neighbour's top when it is lower; folded flat onto the top edge when not.
    const int neighbour = NeighbourAcross(tile, static_cast<int>(side));
    const float bottom = WallShows(tile, static_cast<int>(side)) ? top_[static_cast<size_t>(neighbour)] : top;
    Vertex* q = v + n + side * 4;
    // Counter-clockwise about `out`: along the top edge backwards, then down.
    const Vector3 quad[4] = {b * top, a * top, a * bottom, b * bottom};
    for (int k = 0; k < 4; ++k) {
      q[k].position = quad[k];
      q[k].normal = out;
      q[k].uv = Vector2(0.0f);
      q[k].color = wall;
    }
  }
}

bool PlanetGeometry::MayShow(const Chunk& chunk, const Vector3& viewer, bool orthographic, float baseRadius) {
  const float topRadius = std::max(chunk.topRadius, baseRadius);
  const float distance = glm::length(viewer);
  if (!(distance > 0.0f) || !std::isfinite(distance) || !(baseRadius > 0.0f)) return true;
  if (!orthographic && distance <= topRadius) return true;
  // A point at most topRadius from the centre is seen past the ball only within this angle of the
  // viewer's direction; a degree more covers rounding.
  const float beyondHorizon = std::acos(std::clamp(baseRadius / topRadius, 0.0f, 1.0f));
  const float horizon = orthographic ? 0.5f * math::Pi : std::acos(std::clamp(baseRadius / distance, 0.0f, 1.0f));
  const float limit = horizon + beyondHorizon + chunk.spread + math::Deg2Rad;
  if (limit >= math::Pi) return true;
  return glm::dot(chunk.axis, viewer / distance) >= std::cos(limit);
}

}  // namespace engine::render
