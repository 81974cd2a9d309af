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
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "engine/hexgrid/Pages.hpp"
#include "engine/math/Math.hpp"

namespace engine {

// The stepping of a random-access iterator that reads item at() of what it views; It derives from
// it and says what an item is.
template <class It>
class ViewPosition {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using difference_type = std::ptrdiff_t;
  It& operator++() { return ++at_, Self(); }
  It operator++(int) {
    It before = Self();
    ++at_;
    return before;
  }
  It& operator--() { return --at_, Self(); }
  It operator--(int) {
    It before = Self();
    --at_;
    return before;
  }
  It& operator+=(difference_type k) { return at_ += k, Self(); }
  It& operator-=(difference_type k) { return at_ -= k, Self(); }
  friend It operator+(It it, difference_type k) { return it += k; }
  friend It operator+(difference_type k, It it) { return it += k; }
  friend It operator-(It it, difference_type k) { return it -= k; }
  friend difference_type operator-(const It& a, const It& b) { return a.at() - b.at(); }
  friend bool operator==(const It& a, const It& b) { return a.at() == b.at(); }
  friend auto operator<=>(const It& a, const It& b) { return a.at() <=> b.at(); }
  std::ptrdiff_t at() const { return at_; }

 protected:
  explicit ViewPosition(std::ptrdiff_t at = 0) : at_(at) {}

 private:
  It& Self() { return static_cast<It&>(*this); }
  std::ptrdiff_t at_;
};

// A tile's neighbours, in order, as tile indices. The view holds them (in 16 bits), and so does
// an iterator: both stay valid after the sphere is built again.
class TileNeighbours {
 public:
  static constexpr int MaxNeighbours = 6;
  using Tiles = std::array<std::uint16_t, MaxNeighbours>;

  class iterator : public ViewPosition<iterator> {
   public:
    using value_type = std::int32_t;
    using pointer = void;
    using reference = std::int32_t;
    iterator() = default;
    iterator(const Tiles& tiles, std::ptrdiff_t at) : ViewPosition(at), tiles_(tiles) {}
    std::int32_t operator*() const { return tiles_[static_cast<size_t>(at())]; }
    std::int32_t operator[](difference_type k) const { return tiles_[static_cast<size_t>(at() + k)]; }

   private:
    Tiles tiles_{};
  };

  TileNeighbours() = default;
  TileNeighbours(const Tiles& tiles, int count) : tiles_(tiles), count_(count) {}
  size_t size() const { return static_cast<size_t>(count_); }
  bool empty() const { return count_ == 0; }
  std::int32_t operator[](size_t k) const { return tiles_[k]; }
  iterator begin() const { return {tiles_, 0}; }
  iterator end() const { return {tiles_, count_}; }

 private:
  Tiles tiles_{};
  int count_ = 0;
};

// A tile's corners, in order: corner k is points[ids[k]] of the sphere's corner points (each point
// is stored once and shared by the three tiles that meet there). Valid until the sphere is built
// again; an iterator holds what the view holds, so it outlives the view it came from.
class TileCorners {
 public:
  static constexpr int MaxCorners = 6;
  using Ids = std::array<std::uint32_t, MaxCorners>;

  class iterator : public ViewPosition<iterator> {
   public:
    using value_type = Vector3;
    using pointer = const Vector3*;
    using reference = const Vector3&;
    iterator() = default;
    iterator(const Vector3* points, const Ids& ids, std::ptrdiff_t at) : ViewPosition(at), points_(points), ids_(ids) {}
    reference operator*() const { return points_[ids_[static_cast<size_t>(at())]]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type k) const { return points_[ids_[static_cast<size_t>(at() + k)]]; }

   private:
    const Vector3* points_ = nullptr;
    Ids ids_{};
  };

  TileCorners() = default;
  TileCorners(const Vector3* points, const Ids& ids, int count) : points_(points), ids_(ids), count_(count) {}
  size_t size() const { return static_cast<size_t>(count_); }
  bool empty() const { return count_ == 0; }
  const Vector3& operator[](size_t k) const { return points_[ids_[k]]; }
  iterator begin() const { return {points_, ids_, 0}; }
  iterator end() const { return {points_, ids_, count_}; }

 private:
  const Vector3* points_ = nullptr;
  Ids ids_{};
  int count_ = 0;
};

class HexSphere {
 public:
  static constexpr int MaxSides = 6;
  static constexpr float Radius = 0.5f;

  HexSphere() = default;
  explicit HexSphere(int divisions) { Build(divisions); }
  // A copy is built again (the layout depends only on the divisions); a move takes the lists.
  HexSphere(const HexSphere& other);
  HexSphere& operator=(const HexSphere& other);
  HexSphere(HexSphere&& other) noexcept;
  HexSphere& operator=(HexSphere&& other) noexcept;
  ~HexSphere() = default;

  // divisions from 1 to MostDivisions (64,002 tiles: tile numbers are kept in 16 bits); a number
  // outside counts as the nearest end.
  static constexpr int MostDivisions = 80;
  void Build(int divisions);

  static int TileCountFor(int divisions) { return 10 * divisions * divisions + 2; }
  int divisions() const { return divisions_; }
  int TileCount() const { return tileCount_; }
  bool Contains(int tile) const { return tile >= 0 && tile < TileCount(); }

  const Vector3& Centre(int tile) const { return lists_.centres[tile]; }
  static int SideCount(int tile) { return tile < 12 ? 5 : 6; }
  TileNeighbours Neighbours(int tile) const;
  TileCorners Corners(int tile) const;

  // The tile whose centre is nearest to the direction (any length; the zero vector gives -1).
  // A look into the direction-to-tile table (made on the first call after a build): where a tile
  // border crosses the table's cell, the nearer of the two tiles beside it, and a short walk only
  // where borders meet. Not a scan of the tiles.
  int NearestTile(const Vector3& direction) const;
  // Makes the direction-to-tile table now rather than at the first NearestTile.
  void PrepareLookup() const;

  // All centres in index order (brute-force checks, bulk work).
  std::span<const Vector3> centres() const { return {lists_.centres, static_cast<size_t>(tileCount_)}; }

 private:
  struct Face {
    int corner[3];
    Vector3 a, edgeU, edgeV;  // the flat face: a + edgeU·u + edgeV·v
    Vector3 normal;           // unit, outward
    Vector3 dualU, dualV;     // dot(p − a, dualU) = u for a point p of the flat face
  };

  int LatticeIndex(int i, int j) const { return j * (divisions_ + 1) - j * (j - 1) / 2 + i; }
  // Where a tile inside a face lies: the face and the lattice point (i, j).
  void InteriorPoint(int tile, int& face, int& i, int& j) const;
  // A tile on an icosahedron edge lies on a side of two faces, and each holds an arc of its ring
  // (four neighbours and three corners; the second face's first and last neighbours are the first
  // face's last and first): the face, the lattice point, the step of the arc's first neighbour,
  // where the arc goes in the ring, and whether the face is the first.
  struct EdgeArc {
    int face, i, j, kStart, shift;
    bool first;
  };
  void EdgeArcs(int tile, EdgeArc (&arcs)[2]) const;
  // Neighbours as the lookup reads them: from its own copy of every ring, made with its table.
  TileNeighbours LookupRing(int tile) const;
  // The lattice point nearest to where the direction crosses its icosahedron face: a tile close
  // to the nearest one.
  int NearbyTile(const Vector3& direction) const;
  // From start, on to a neighbour nearer to the direction until none is: the nearest tile (and the
  // dot product of its nearest neighbour, when asked).
  int WalkToNearest(int start, const Vector3& direction, float* runnerUpDot = nullptr) const;

  // Where each list lives in storage_, one block for all of them: centres (one a tile), the
  // corner points (one per small triangle of the faces, 20·n², each shared by three tiles), and per
  // face the tile at each lattice point (i, j). A tile's neighbours and corners follow from where
  // it lies in the lattice.
  struct Lists {
    Vector3* centres = nullptr;
    Vector3* points = nullptr;
    std::uint16_t* lattice = nullptr;
  };
  // For each icosahedron edge, where its tiles lie in the two faces that hold them (the lower face
  // index first): the face, its side (row 0, the long side, column 0) and whether that side runs
  // from the edge's higher-numbered corner. With the pentagons' rings and corner ids, a border
  // tile's neighbours and corners follow from these (a tile inside a face's, from its index).
  struct EdgeSide {
    std::uint8_t face, side, reversed;
  };
  EdgeSide edgeSides_[30][2] = {};
  std::uint32_t pentagonCorners_[12][5] = {};
  std::uint16_t pentagonRings_[12][5] = {};

  int divisions_ = 0;
  int tileCount_ = 0;
  int firstInterior_ = 0;  // the first tile inside a face
  PageBlock storage_;
  Lists lists_;
  Face faces_[20];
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
  mutable std::vector<std::uint16_t> lookupRings_;  // MaxSides a tile
  mutable int cellsPerEdge_ = 0;
};

}  // namespace engine
