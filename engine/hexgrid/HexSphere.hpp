#pragma once
// The shape of a sphere of hexagonal tiles: the dual of an icosahedron whose edges are cut into
// `divisions` parts. It has 10·n² + 2 tiles; the 12 that sit on the icosahedron's corners are
// pentagons, every other tile is a hexagon.
//
// Everything is in the sphere's own space: tile centres lie on a sphere of radius 0.5 around the
// origin. Tile indices: the 12 pentagons first (0..11), then the tiles along the 30 icosahedron
// edges, then the tiles inside the 20 faces. The layout depends only on `divisions`, so an index
// names the same place on every machine.
//
// Neighbours go round each tile in one sense for all tiles: for consecutive neighbours a and b of
// tile c, cross(a − c, b − c) points away from the sphere's centre. Corner k of a tile lies between
// its neighbours k and k + 1 (the centre of the triangle they make with the tile), so a tile's
// corners wind the same way as its neighbours.
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

// An allocator whose resize leaves new elements of plain types unwritten: for lists that are
// filled right after (no zero-fill of memory about to be overwritten).
template <class T>
struct FillLaterAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = FillLaterAllocator<U>;
  };
  FillLaterAllocator() = default;
  template <class U>
  FillLaterAllocator(const FillLaterAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

class HexSphere {
 public:
  static constexpr int MaxSides = 6;
  static constexpr float Radius = 0.5f;

  HexSphere() = default;
  explicit HexSphere(int divisions) { Build(divisions); }

  // divisions below 1 count as 1.
  void Build(int divisions);

  static int TileCountFor(int divisions) { return 10 * divisions * divisions + 2; }
  int divisions() const { return divisions_; }
  int TileCount() const { return static_cast<int>(centres_.size()); }
  bool Contains(int tile) const { return tile >= 0 && tile < TileCount(); }

  const Vector3& Centre(int tile) const { return centres_[static_cast<size_t>(tile)]; }
  int SideCount(int tile) const { return sides_[static_cast<size_t>(tile)]; }
  std::span<const std::int32_t> Neighbours(int tile) const {
    return {neighbours_.data() + static_cast<size_t>(tile) * MaxSides, static_cast<size_t>(SideCount(tile))};
  }
  std::span<const Vector3> Corners(int tile) const {
    return {corners_.data() + static_cast<size_t>(tile) * MaxSides, static_cast<size_t>(SideCount(tile))};
  }

  // The tile whose centre is nearest to the direction (any length; the zero vector gives -1).
  // A look into the direction-to-tile table (made on the first call after a build): where a tile
  // border crosses the table's cell, the nearer of the two tiles beside it, and a short walk only
  // where borders meet. Not a scan of the tiles.
  int NearestTile(const Vector3& direction) const;
  // Makes the direction-to-tile table now rather than at the first NearestTile.
  void PrepareLookup() const;

  // All centres in index order (brute-force checks, bulk work).
  const std::vector<Vector3>& centres() const { return centres_; }

 private:
  struct Face {
    int corner[3];
    Vector3 a, edgeU, edgeV;  // the flat face: a + edgeU·u + edgeV·v
    Vector3 normal;           // unit, outward
    Vector3 dualU, dualV;     // dot(p − a, dualU) = u for a point p of the flat face
  };

  int LatticeIndex(int i, int j) const { return j * (divisions_ + 1) - j * (j - 1) / 2 + i; }
  // The lattice point nearest to where the direction crosses its icosahedron face: a tile close
  // to the nearest one.
  int NearbyTile(const Vector3& direction) const;
  // From start, on to a neighbour nearer to the direction until none is: the nearest tile (and the
  // dot product of its nearest neighbour, when asked).
  int WalkToNearest(int start, const Vector3& direction, float* runnerUpDot = nullptr) const;

  int divisions_ = 0;
  std::vector<Vector3> centres_;
  template <class T>
  using FilledList = std::vector<T, FillLaterAllocator<T>>;
  FilledList<std::uint8_t> sides_;
  FilledList<std::int32_t> neighbours_;  // MaxSides per tile; a pentagon's last slot is -1
  FilledList<Vector3> corners_;          // MaxSides per tile
  FilledList<Vector3> triangleCentres_;  // scratch of Build: one face's small triangles
  Face faces_[20];
  std::vector<std::int32_t> lattice_;  // per face, the tile at each lattice point (i, j)
  int latticePerFace_ = 0;
  // The direction-to-tile table: each face of the cube round the sphere cut into cellsPerEdge_²
  // cells, in 16 bits a cell where the values fit (half the memory to run through). A cell wholly
  // inside one tile (with a margin for rounding) holds the tile t; a cell one border crosses holds
  // T + 6·a + k (T the tile count): the nearest tile is a or its neighbour k, whichever is nearer;
  // a cell where more borders meet holds 7·T + t, a tile to walk from. Made on first use.
  static constexpr int kTableSlotsPerTile = 1 + MaxSides + 1;
  // Whether every direction of a table cell (the cone its four corners span) has its nearest tile
  // in {a, b}: each neighbour of either is beaten, at all four corners, by a or by b.
  bool CellIsBetween(int a, int b, const Vector3 (&cellCorners)[4]) const;
  mutable std::vector<std::uint32_t> cells_;
  mutable std::vector<std::uint16_t> smallCells_;
  mutable int cellsPerEdge_ = 0;
};

}  // namespace engine
