#include "engine/hexgrid/HexSphere.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/hexgrid/UnitScale.hpp"

namespace engine {

namespace {

// The icosahedron's corners: (0, ±1, ±φ), (±1, ±φ, 0), (±φ, 0, ±1), on the unit sphere.
std::array<Vector3, 12> IcosahedronCorners() {
  const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
  const std::array<Vector3, 12> raw = {{
      {0.0f, 1.0f, phi},
      {0.0f, 1.0f, -phi},
      {0.0f, -1.0f, phi},
      {0.0f, -1.0f, -phi},
      {1.0f, phi, 0.0f},
      {1.0f, -phi, 0.0f},
      {-1.0f, phi, 0.0f},
      {-1.0f, -phi, 0.0f},
      {phi, 0.0f, 1.0f},
      {phi, 0.0f, -1.0f},
      {-phi, 0.0f, 1.0f},
      {-phi, 0.0f, -1.0f},
  }};
  std::array<Vector3, 12> unit{};
  for (size_t i = 0; i < raw.size(); ++i) unit[i] = glm::normalize(raw[i]);
  return unit;
}

// A tile's neighbours go round it in these lattice steps (i, j); corner k lies between the
// neighbours at steps k and k + 1.
constexpr int kStepI[HexSphere::MaxSides] = {-1, 0, 1, 1, 0, -1};
constexpr int kStepJ[HexSphere::MaxSides] = {0, -1, -1, 0, 1, 1};

// LatticeIndex(i + di, j + dj) − LatticeIndex(i, j) for the step k, at row j of n divisions (row
// j holds n + 1 − j points).
int LatticeStep(int n, int j, int k) {
  const int di = kStepI[k], dj = kStepJ[k];
  return di + dj * (n + 1) - (dj < 0 ? 1 : 0) - dj * j;
}

// Corner k of the tile at lattice point (i, j) of face f, for n divisions: the small triangle
// between its neighbours at steps k and k + 1. Each face numbers its n² triangles: first the
// n(n + 1)/2 that point up, (i, j), (i + 1, j), (i, j + 1), row by row, then those that point down,
// (i + 1, j), (i + 1, j + 1), (i, j + 1).
int CornerId(int n, int f, int i, int j, int k) {
  auto up = [&](int ui, int uj) { return f * n * n + uj * n - uj * (uj - 1) / 2 + ui; };
  auto down = [&](int di, int dj) { return f * n * n + n * (n + 1) / 2 + dj * (n - 1) - dj * (dj - 1) / 2 + di; };
  switch (k) {
    case 0:
      return down(i - 1, j - 1);
    case 1:
      return up(i, j - 1);
    case 2:
      return down(i, j - 1);
    case 3:
      return up(i, j);
    case 4:
      return down(i - 1, j);
    default:
      return up(i - 1, j);
  }
}

// The sides of a face, each the arc of the rings of the tiles along it that the face holds: the
// neighbours at steps kStart .. kStart + 3 (two along the edge, two inside) and the three corners
// between them. Row 0 runs from corner a to b, the long side i + j = n from b to c, column 0 from a
// to c.
struct FaceSide {
  int from, to;           // the face's corners at either end (0, 1, 2: a, b, c)
  int startsAtN, di, dj;  // the lattice point s steps along: (startsAtN·n + di·s, dj·s)
  int kStart;             // the step of the arc's first neighbour
  int firstAt;            // where the tile's ring starts in the arc when this face is its first
};
constexpr FaceSide kFaceSides[3] = {{0, 1, 0, 1, 0, 3, 2}, {1, 2, 1, -1, 1, 5, 1}, {0, 2, 0, 0, 1, 1, 0}};

// Where in the ring of a tile on an icosahedron edge an arc goes: the first face's from the ring's
// start, the second face's right after the first one's end.
int ArcShift(int ringStart, bool firstFace) {
  return firstFace ? HexSphere::MaxSides - ringStart : 3 - ringStart;
}

// Where the next list starts in the block: on a cache line of its own.
size_t After(size_t offset, size_t bytes) { return (offset + bytes + 63) / 64 * 64; }

}  // namespace

HexSphere::HexSphere(const HexSphere& other) {
  if (other.divisions_ > 0) Build(other.divisions_);
}

HexSphere& HexSphere::operator=(const HexSphere& other) {
  if (this != &other) {
    if (other.divisions_ > 0) {
      Build(other.divisions_);
    } else {
      *this = HexSphere();
    }
  }
  return *this;
}

HexSphere::HexSphere(HexSphere&& other) noexcept { *this = std::move(other); }

HexSphere& HexSphere::operator=(HexSphere&& other) noexcept {
  if (this == &other) return *this;
  divisions_ = std::exchange(other.divisions_, 0);
  tileCount_ = std::exchange(other.tileCount_, 0);
  firstInterior_ = std::exchange(other.firstInterior_, 0);
  storage_ = std::move(other.storage_);
  lists_ = std::exchange(other.lists_, Lists{});
  std::copy(std::begin(other.faces_), std::end(other.faces_), std::begin(faces_));
  std::copy(&other.edgeSides_[0][0], &other.edgeSides_[0][0] + 60, &edgeSides_[0][0]);
  std::copy(&other.pentagonCorners_[0][0], &other.pentagonCorners_[0][0] + 60, &pentagonCorners_[0][0]);
  std::copy(&other.pentagonRings_[0][0], &other.pentagonRings_[0][0] + 60, &pentagonRings_[0][0]);
  latticePerFace_ = std::exchange(other.latticePerFace_, 0);
  cells_ = std::move(other.cells_);
  smallCells_ = std::move(other.smallCells_);
  lookupRings_ = std::move(other.lookupRings_);
  cellsPerEdge_ = std::exchange(other.cellsPerEdge_, 0);
  other.cells_.clear();
  other.smallCells_.clear();
  other.lookupRings_.clear();
  return *this;
}

void HexSphere::Build(int divisions) {
  const int n = std::clamp(divisions, 1, MostDivisions);
  // The layout depends only on the divisions: the same size keeps its lookup table.
  if (n != divisions_) {
    cells_.clear();
    smallCells_.clear();
    lookupRings_.clear();
    cellsPerEdge_ = 0;
  }
  divisions_ = n;
  const size_t tileCount = static_cast<size_t>(TileCountFor(n));
  const std::array<Vector3, 12> ico = IcosahedronCorners();

  // Every list in one block, each written once in full: nothing is zero-filled first.
  const size_t pointCount = static_cast<size_t>(20 * n * n);
  const int firstInterior = 12 + 30 * (n - 1);
  latticePerFace_ = (n + 1) * (n + 2) / 2;
  const size_t pointsAt = After(0, tileCount * sizeof(Vector3));
  const size_t latticeAt = After(pointsAt, pointCount * sizeof(Vector3));
  const size_t totalBytes = latticeAt + static_cast<size_t>(20 * latticePerFace_) * sizeof(std::uint16_t);
  std::byte* block = storage_.Reserve(totalBytes);
  lists_.centres = reinterpret_cast<Vector3*>(block);
  lists_.points = reinterpret_cast<Vector3*>(block + pointsAt);
  lists_.lattice = reinterpret_cast<std::uint16_t*>(block + latticeAt);
  tileCount_ = static_cast<int>(tileCount);
  firstInterior_ = firstInterior;

  // Faces: the triples of mutually adjacent corners (the edge is the shortest corner distance),
  // turned so that (b − a) × (c − a) points outward.
  const float edgeSq = glm::dot(ico[0] - ico[2], ico[0] - ico[2]);
  int faceCount = 0;
  auto adjacent = [&](int i, int j) { return std::fabs(glm::dot(ico[i] - ico[j], ico[i] - ico[j]) - edgeSq) < 1e-3f; };
  for (int i = 0; i < 12; ++i) {
    for (int j = i + 1; j < 12; ++j) {
      if (!adjacent(i, j)) continue;
      for (int k = j + 1; k < 12; ++k) {
        if (!adjacent(i, k) || !adjacent(j, k)) continue;
        Face& face = faces_[faceCount++];
        int b = j, c = k;
        if (glm::dot(glm::cross(ico[j] - ico[i], ico[k] - ico[i]), ico[i] + ico[j] + ico[k]) < 0.0f) std::swap(b, c);
        face.corner[0] = i;
        face.corner[1] = b;
        face.corner[2] = c;
        face.a = ico[i];
        face.edgeU = ico[b] - ico[i];
        face.edgeV = ico[c] - ico[i];
        face.normal = glm::normalize(glm::cross(face.edgeU, face.edgeV));
        const float uu = glm::dot(face.edgeU, face.edgeU), vv = glm::dot(face.edgeV, face.edgeV);
        const float uv = glm::dot(face.edgeU, face.edgeV);
        const float det = uu * vv - uv * uv;
        face.dualU = (face.edgeU * vv - face.edgeV * uv) / det;
        face.dualV = (face.edgeV * uu - face.edgeU * uv) / det;
      }
    }
  }

  std::array<std::array<int, 12>, 12> edgeOf{};
  for (auto& row : edgeOf) row.fill(-1);
  std::array<std::array<int, 2>, 30> edges{};  // by edge number: its lower and higher corner
  int edgeCount = 0;
  for (const Face& face : faces_) {
    for (int e = 0; e < 3; ++e) {
      const int p = std::min(face.corner[e], face.corner[(e + 1) % 3]);
      const int q = std::max(face.corner[e], face.corner[(e + 1) % 3]);
      if (edgeOf[p][q] < 0) {
        edges[static_cast<size_t>(edgeCount)] = {p, q};
        edgeOf[p][q] = edgeCount++;
      }
    }
  }

  // Centres in index order, each written once (and brought to the sphere all together): the pentagons, the tiles along
  // each edge (worked out from the edge's lower-numbered corner, so that both faces agree to the bit), then the tiles
  // inside each face in the order of its lattice rows.
  const float invN = 1.0f / static_cast<float>(n);
  Vector3* centre = lists_.centres;
  for (const Vector3& corner : ico) *centre++ = corner;
  for (const auto& [p, q] : edges) {
    for (int steps = 1; steps < n; ++steps) {
      *centre++ = ico[p] + (ico[q] - ico[p]) * (static_cast<float>(steps) * invN);
    }
  }
  auto edgeTile = [&](int from, int to, int k) {
    const int p = std::min(from, to), q = std::max(from, to);
    const int steps = from == p ? k : n - k;
    return 12 + edgeOf[p][q] * (n - 1) + (steps - 1);
  };

  int nextInterior = firstInterior;
  for (int f = 0; f < 20; ++f) {
    const Face& face = faces_[f];
    const int ca = face.corner[0], cb = face.corner[1], cc = face.corner[2];
    std::uint16_t* grid = lists_.lattice + static_cast<size_t>(f * latticePerFace_);
    // Row 0 runs along the edge from corner a to corner b; each row j between starts on the edge
    // from a to c and ends on the one from b to c; row n is corner c.
    auto put = [&](int tile) { *grid++ = static_cast<std::uint16_t>(tile); };
    put(ca);
    for (int i = 1; i < n; ++i) put(edgeTile(ca, cb, i));
    put(cb);
    for (int j = 1; j < n; ++j) {
      put(edgeTile(ca, cc, j));
      const Vector3 across = face.edgeV * (static_cast<float>(j) * invN);
      for (int i = 1; i + j < n; ++i) {
        put(nextInterior++);
        *centre++ = face.a + face.edgeU * (static_cast<float>(i) * invN) + across;
      }
      put(edgeTile(cb, cc, j));
    }
    put(cc);
  }
  ScaleToLength(lists_.centres, tileCount, Radius);

  // The tiles on the icosahedron's corners and edges have neighbours on several faces. Each face
  // holds an arc of a border tile's ring (see FaceSide); a tile on a face's corner, one triangle. A
  // ring starts where the first face (the lowest index) that holds the tile first meets it, row by
  // row through its lattice, and the arcs follow one another round the tile.
  std::array<int, 30> ringStartOf{};  // per icosahedron edge, firstAt of its first face; -1 before it
  ringStartOf.fill(-1);
  struct PentagonTriangles {
    std::int32_t from[5], to[5], point[5];
    int count = 0;
  };
  std::array<PentagonTriangles, 12> pentagons{};
  for (int f = 0; f < 20; ++f) {
    const Face& face = faces_[f];
    const std::uint16_t* grid = lists_.lattice + static_cast<size_t>(f * latticePerFace_);
    auto tileAt = [&](int i, int j) { return static_cast<std::int32_t>(grid[LatticeIndex(i, j)]); };
    const int cornerI[3] = {0, n, 0}, cornerJ[3] = {0, 0, n}, cornerK[3] = {3, 5, 1};
    for (int c = 0; c < 3; ++c) {
      const int i = cornerI[c], j = cornerJ[c], k = cornerK[c];
      PentagonTriangles& p = pentagons[static_cast<size_t>(face.corner[c])];
      p.from[p.count] = tileAt(i + kStepI[k], j + kStepJ[k]);
      p.to[p.count] = tileAt(i + kStepI[(k + 1) % MaxSides], j + kStepJ[(k + 1) % MaxSides]);
      p.point[p.count] = CornerId(n, f, i, j, k);
      ++p.count;
    }
    for (int sideIndex = 0; sideIndex < 3; ++sideIndex) {
      const FaceSide& side = kFaceSides[sideIndex];
      const int from = face.corner[side.from], to = face.corner[side.to];
      const int edge = edgeOf[std::min(from, to)][std::max(from, to)];
      int& ringStart = ringStartOf[static_cast<size_t>(edge)];
      const bool first = ringStart < 0;
      if (first) ringStart = side.firstAt;
      edgeSides_[edge][first ? 0 : 1] = {static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(sideIndex),
                                         static_cast<std::uint8_t>(from > to ? 1 : 0)};
    }
  }
  for (size_t t = 0; t < pentagons.size(); ++t) {
    const PentagonTriangles& r = pentagons[t];
    std::uint16_t* ring = pentagonRings_[t];
    std::uint32_t* ids = pentagonCorners_[t];
    // Neighbour k + 1 follows neighbour k; corner k lies between them.
    std::int32_t neighbour = r.from[0];
    for (int k = 0; k < r.count; ++k) {
      ring[k] = static_cast<std::uint16_t>(neighbour);
      for (int s = 0; s < r.count; ++s) {
        if (r.from[s] != neighbour) continue;
        ids[k] = static_cast<std::uint32_t>(r.point[s]);
        neighbour = r.to[s];
        break;
      }
    }
  }

  // A corner point is the centre of its small triangle: its three tile centres summed in the order
  // of their indices, the same sum for every tile that shares it, brought to the sphere after.
  const Vector3* centres = lists_.centres;
  auto point = [&](std::int32_t a, std::int32_t b, std::int32_t c) {
    const std::int32_t low = std::min(std::min(a, b), c), high = std::max(std::max(a, b), c);
    const std::int32_t middle = a ^ b ^ c ^ low ^ high;
    return centres[low] + centres[middle] + centres[high];
  };
  const int pointsPerFace = n * n, ups = n * (n + 1) / 2;
  for (int f = 0; f < 20; ++f) {
    const std::uint16_t* grid = lists_.lattice + static_cast<size_t>(f * latticePerFace_);
    Vector3* up = lists_.points + static_cast<size_t>(f * pointsPerFace);
    Vector3* down = up + ups;
    for (int j = 0; j < n; ++j) {
      const std::uint16_t* row = grid + LatticeIndex(0, j);
      const std::uint16_t* above = grid + LatticeIndex(0, j + 1);
      const int upCount = n - j, downCount = n - j - 1;
      // Between the ends of a row inside the face all three tiles are inside too, numbered along
      // the rows: the sums in index order are runs of floats over two rows of centres.
      const bool inner = j >= 1 && j + 2 <= n;
      const int upRun = inner ? std::max(0, n - j - 2) : 0;    // ups 1 .. upRun
      const int downRun = inner ? std::max(0, n - j - 3) : 0;  // downs 1 .. downRun
      up[0] = point(row[0], row[1], above[0]);
      if (upRun > 0) {
        const float* r = &centres[row[1]].x;
        const float* a = &centres[above[1]].x;
        float* out = &up[1].x;
        for (int x = 0; x < 3 * upRun; ++x) out[x] = (r[x] + r[x + 3]) + a[x];
      }
      for (int i = upRun + 1; i < upCount; ++i) up[i] = point(row[i], row[i + 1], above[i]);
      if (downCount > 0) down[0] = point(row[1], above[1], above[0]);
      if (downRun > 0) {
        const float* r = &centres[row[2]].x;
        const float* a = &centres[above[1]].x;
        float* out = &down[1].x;
        for (int x = 0; x < 3 * downRun; ++x) out[x] = (r[x] + a[x]) + a[x + 3];
      }
      for (int i = downRun + 1; i < downCount; ++i) down[i] = point(row[i + 1], above[i + 1], above[i]);
      up += upCount;
      down += downCount;
    }
  }
  ScaleToLength(lists_.points, pointCount, Radius);
}

void HexSphere::InteriorPoint(int tile, int& face, int& i, int& j) const {
  // Each face holds (n − 1)(n − 2)/2 tiles inside it, rows j = 1 .. n − 2 of n − 1 − j tiles
  // (i = 1 ..), in index order. Counted back from the face's last tile, the row L tiles long holds
  // the counts L(L − 1)/2 .. L(L + 1)/2 − 1.
  const int n = divisions_, perFace = (n - 1) * (n - 2) / 2;
  const int inside = tile - firstInterior_;
  // A float quotient, exact here: (inside + ½) / perFace lies at least 1 / (2·perFace) from a whole
  // number, far more than its rounding moves it.
  face = static_cast<int>((static_cast<float>(inside) + 0.5f) / static_cast<float>(perFace));
  const int fromEnd = perFace - 1 - (inside - face * perFace);
  int length = static_cast<int>((1.0f + std::sqrt(8.0f * static_cast<float>(fromEnd) + 1.0f)) * 0.5f);
  while (length * (length + 1) / 2 <= fromEnd) ++length;
  while (length * (length - 1) / 2 > fromEnd) --length;
  j = n - 1 - length;
  i = length - (fromEnd - length * (length - 1) / 2);
}

TileNeighbours HexSphere::Neighbours(int tile) const {
  if (!lookupRings_.empty()) return LookupRing(tile);
  TileNeighbours::Tiles tiles{};
  if (tile < 12) {
    std::copy(std::begin(pentagonRings_[tile]), std::end(pentagonRings_[tile]), tiles.begin());
  } else if (tile < firstInterior_) {
    // The first face's arc gives four neighbours, the second's the two between them.
    EdgeArc arcs[2];
    EdgeArcs(tile, arcs);
    for (const EdgeArc& arc : arcs) {
      const std::uint16_t* at = lists_.lattice + static_cast<size_t>(arc.face * latticePerFace_ + LatticeIndex(arc.i, arc.j));
      for (int m = arc.first ? 0 : 1; m < (arc.first ? 4 : 3); ++m) {
        const int k = (arc.kStart + m) % MaxSides;
        tiles[static_cast<size_t>((m + arc.shift) % MaxSides)] = at[LatticeStep(divisions_, arc.j, k)];
      }
    }
  } else {
    // Round the lattice point, in the order of the steps.
    int face = 0, i = 0, j = 0;
    InteriorPoint(tile, face, i, j);
    const std::uint16_t* at = lists_.lattice + static_cast<size_t>(face * latticePerFace_ + LatticeIndex(i, j));
    for (int k = 0; k < MaxSides; ++k) tiles[static_cast<size_t>(k)] = at[LatticeStep(divisions_, j, k)];
  }
  return {tiles, SideCount(tile)};
}

void HexSphere::EdgeArcs(int tile, EdgeArc (&arcs)[2]) const {
  // The tile lies `steps` along its edge from the edge's lower-numbered corner.
  const int n = divisions_;
  const int edge = (tile - 12) / (n - 1), steps = (tile - 12) % (n - 1) + 1;
  const int ringStart = kFaceSides[edgeSides_[edge][0].side].firstAt;
  for (int visit = 0; visit < 2; ++visit) {
    const EdgeSide& at = edgeSides_[edge][visit];
    const FaceSide& side = kFaceSides[at.side];
    const int s = at.reversed ? n - steps : steps;
    arcs[visit] = {at.face, side.startsAtN * n + side.di * s, side.dj * s, side.kStart, ArcShift(ringStart, visit == 0),
                   visit == 0};
  }
}

TileNeighbours HexSphere::LookupRing(int tile) const {
  TileNeighbours::Tiles tiles{};
  const std::uint16_t* ring = lookupRings_.data() + static_cast<size_t>(tile) * MaxSides;
  std::copy(ring, ring + MaxSides, tiles.begin());
  return {tiles, SideCount(tile)};
}

TileCorners HexSphere::Corners(int tile) const {
  TileCorners::Ids ids{};
  const int n = divisions_;
  auto put = [&](int slot, int f, int i, int j, int k) { ids[static_cast<size_t>(slot)] = CornerId(n, f, i, j, k); };
  if (tile < 12) {
    std::copy(std::begin(pentagonCorners_[tile]), std::end(pentagonCorners_[tile]), ids.begin());
  } else if (tile < firstInterior_) {
    EdgeArc arcs[2];
    EdgeArcs(tile, arcs);
    for (const EdgeArc& arc : arcs) {
      for (int m = 0; m < 3; ++m) put((m + arc.shift) % MaxSides, arc.face, arc.i, arc.j, (arc.kStart + m) % MaxSides);
    }
  } else {
    int f = 0, i = 0, j = 0;
    InteriorPoint(tile, f, i, j);
    for (int k = 0; k < MaxSides; ++k) put(k, f, i, j, k);
  }
  return {lists_.points, ids, SideCount(tile)};
}

namespace {

// Table cells across a tile, about: more cells make more of them lie wholly inside one tile (and
// so answer without a walk). Big spheres get fewer, to keep the table within a few megabytes.
constexpr float kCellsPerTile = 10.0f;
constexpr int kMostCellsPerEdge = 400;
// A table cell counts as wholly inside a tile only when each of its corners is nearer to that tile
// than to any neighbour by this much (dot products of unit directions with the centres): a
// direction rounded into the next cell still finds the right tile.
constexpr float kBorderMargin = 1e-6f;
// Two dot products with a direction of length L, a tile pair's centres, that differ by more than
// 1e-5·L pick the same tile as they would with the unit direction: the rounding of either is a
// few times 1e-8·L.
constexpr float kClearDifferenceSq = 1e-10f;

// The cube face (0..5: +x, -x, +y, -y, +z, -z) a direction points through, and where on it, in
// -1..1 across both of the face's axes.
int CubeFace(const Vector3& d, float& u, float& v) {
  const float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  if (ax >= ay && ax >= az) {
    const float scale = 1.0f / ax;
    u = d.y * scale;
    v = d.z * scale;
    return d.x < 0.0f ? 1 : 0;
  }
  if (ay >= az) {
    const float scale = 1.0f / ay;
    u = d.x * scale;
    v = d.z * scale;
    return d.y < 0.0f ? 3 : 2;
  }
  const float scale = 1.0f / az;
  u = d.x * scale;
  v = d.y * scale;
  return d.z < 0.0f ? 5 : 4;
}

// The direction through the point (u, v) of a cube face.
Vector3 CubePoint(int face, float u, float v) {
  const float side = (face & 1) ? -1.0f : 1.0f;
  switch (face >> 1) {
    case 0:
      return {side, u, v};
    case 1:
      return {u, side, v};
    default:
      return {u, v, side};
  }
}

int CellIndex(float at, int cells) {
  return std::clamp(static_cast<int>((at + 1.0f) * 0.5f * static_cast<float>(cells)), 0, cells - 1);
}

}  // namespace

int HexSphere::NearbyTile(const Vector3& direction) const {
  int best = 0;
  float bestDot = glm::dot(faces_[0].normal, direction);
  for (int f = 1; f < 20; ++f) {
    const float d = glm::dot(faces_[f].normal, direction);
    if (d > bestDot) {
      bestDot = d;
      best = f;
    }
  }
  // Where the direction crosses that face's flat triangle, rounded to the nearest lattice point.
  const Face& face = faces_[best];
  const Vector3 onPlane = direction * (glm::dot(face.a, face.normal) / bestDot) - face.a;
  const float n = static_cast<float>(divisions_);
  int i = std::clamp(static_cast<int>(std::lround(glm::dot(onPlane, face.dualU) * n)), 0, divisions_);
  int j = std::clamp(static_cast<int>(std::lround(glm::dot(onPlane, face.dualV) * n)), 0, divisions_);
  if (i + j > divisions_) {
    if (i > j)
      i = divisions_ - j;
    else
      j = divisions_ - i;
  }
  return lists_.lattice[static_cast<size_t>(best * latticePerFace_ + LatticeIndex(i, j))];
}

int HexSphere::WalkToNearest(int current, const Vector3& direction, float* runnerUpDot) const {
  // Of two tiles equally near (to the last bit), the one with the lower index, as a scan in index
  // order finds.
  float currentDot = glm::dot(lists_.centres[static_cast<size_t>(current)], direction);
  for (;;) {
    int best = current;
    float bestDot = currentDot, nearestNeighbour = -1.0f;
    for (std::int32_t neighbour : LookupRing(current)) {
      const float d = glm::dot(lists_.centres[static_cast<size_t>(neighbour)], direction);
      nearestNeighbour = std::max(nearestNeighbour, d);
      if (d > bestDot || (d == bestDot && neighbour < best)) {
        bestDot = d;
        best = neighbour;
      }
    }
    if (best == current) {
      if (runnerUpDot) *runnerUpDot = nearestNeighbour;
      return current;
    }
    current = best;
    currentDot = bestDot;
  }
}

bool HexSphere::CellIsBetween(int a, int b, const Vector3 (&cellCorners)[4]) const {
  float aDots[4], bDots[4];
  for (int k = 0; k < 4; ++k) {
    aDots[k] = glm::dot(lists_.centres[static_cast<size_t>(a)], cellCorners[k]);
    bDots[k] = glm::dot(lists_.centres[static_cast<size_t>(b)], cellCorners[k]);
  }
  for (int side : {a, b}) {
    for (std::int32_t other : LookupRing(side)) {
      if (other == a || other == b) continue;
      const Vector3& centre = lists_.centres[static_cast<size_t>(other)];
      bool aWins = true, bWins = true;
      for (int k = 0; k < 4; ++k) {
        const float otherDot = glm::dot(centre, cellCorners[k]);
        aWins = aWins && aDots[k] - otherDot > kBorderMargin;
        bWins = bWins && bDots[k] - otherDot > kBorderMargin;
      }
      if (!aWins && !bWins) return false;
    }
  }
  return true;
}

void HexSphere::PrepareLookup() const {
  if (cellsPerEdge_ > 0 || tileCount_ == 0) return;
  // The walks below, and the lookups after (and Neighbours, from now on), read every tile's ring
  // from one list.
  std::vector<std::uint16_t> rings(static_cast<size_t>(tileCount_) * MaxSides);
  for (int t = 0; t < tileCount_; ++t) {
    const auto ring = Neighbours(t);
    std::copy(ring.begin(), ring.end(), rings.begin() + static_cast<std::ptrdiff_t>(t) * MaxSides);
  }
  lookupRings_ = std::move(rings);
  const int cells =
      std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(TileCount()) / 6.0f) * kCellsPerTile)), 1,
                 kMostCellsPerEdge);
  const int points = cells + 1;
  // Per face, the nearest tile at every cell corner and whether it is nearest by the margin; each
  // corner walks on from the one before it, which is only a step or two away.
  std::vector<std::int32_t> cornerTile(static_cast<size_t>(points * points));
  std::vector<std::uint8_t> clear(static_cast<size_t>(points * points));
  std::vector<Vector3> cornerDirection(static_cast<size_t>(points * points));
  const std::int32_t tileCount = static_cast<std::int32_t>(TileCount());
  auto pair = [&](int a, int slot) { return tileCount + a * MaxSides + slot; };
  auto walk = [&](int from) { return (1 + MaxSides) * tileCount + from; };
  // The answer for a cell a border crosses: a tile and a neighbour that are the only candidates
  // everywhere in the cell (the two tiles its corners lie in, or the one and the neighbour nearest
  // to the cell's middle), else a walk from the tile at the cell's middle.
  auto borderAnswer = [&](const std::int32_t(&tiles)[4], const Vector3(&corners)[4], const Vector3& middle) {
    const int a = tiles[0];
    int b = -1;
    for (int k = 1; k < 4; ++k) {
      if (tiles[k] == a || tiles[k] == b) continue;
      if (b >= 0) return walk(WalkToNearest(a, middle));  // three tiles or more
      b = tiles[k];
    }
    const auto ring = LookupRing(a);
    int slot = -1;
    float nearest = -2.0f;
    for (size_t k = 0; k < ring.size(); ++k) {
      if (b >= 0 && ring[k] != b) continue;
      const float d = glm::dot(lists_.centres[static_cast<size_t>(ring[k])], middle);
      if (d > nearest) {
        nearest = d;
        slot = static_cast<int>(k);
      }
    }
    if (slot >= 0 && CellIsBetween(a, ring[static_cast<size_t>(slot)], corners)) return pair(a, slot);
    return walk(WalkToNearest(a, middle));
  };
  std::vector<std::int32_t> cellAnswer(static_cast<size_t>(6 * cells * cells));
  const float step = 2.0f / static_cast<float>(cells);
  for (int face = 0; face < 6; ++face) {
    int tile = -1;
    for (int y = 0; y < points; ++y) {
      const float v = -1.0f + step * static_cast<float>(y);
      // Each row starts from the tile above its first corner.
      if (y > 0) tile = cornerTile[static_cast<size_t>((y - 1) * points)];
      for (int x = 0; x < points; ++x) {
        const Vector3 direction = glm::normalize(CubePoint(face, -1.0f + step * static_cast<float>(x), v));
        float runnerUp = 0.0f;
        tile = WalkToNearest(tile < 0 ? NearbyTile(direction) : tile, direction, &runnerUp);
        const float own = glm::dot(lists_.centres[static_cast<size_t>(tile)], direction);
        const size_t at = static_cast<size_t>(y * points + x);
        cornerTile[at] = tile;
        cornerDirection[at] = direction;
        clear[at] = own - runnerUp > kBorderMargin ? 1 : 0;
      }
    }
    // A cell's directions are the cone its four corners span, and a tile's directions a convex
    // cone: four corners clearly in one tile put the whole cell in it.
    std::int32_t* out = cellAnswer.data() + static_cast<size_t>(face * cells * cells);
    for (int y = 0; y < cells; ++y) {
      for (int x = 0; x < cells; ++x) {
        const size_t c = static_cast<size_t>(y * points + x);
        const size_t corners[4] = {c, c + 1, c + static_cast<size_t>(points), c + static_cast<size_t>(points) + 1};
        bool inside = true;
        for (size_t k : corners) inside = inside && clear[k] && cornerTile[k] == cornerTile[c];
        if (inside) {
          out[y * cells + x] = cornerTile[c];
          continue;
        }
        const std::int32_t tiles[4] = {cornerTile[corners[0]], cornerTile[corners[1]], cornerTile[corners[2]],
                                       cornerTile[corners[3]]};
        const Vector3 directions[4] = {cornerDirection[corners[0]], cornerDirection[corners[1]],
                                       cornerDirection[corners[2]], cornerDirection[corners[3]]};
        // A walk from the tile at the cell's middle is the shortest on average.
        const Vector3 middle = glm::normalize(CubePoint(face, -1.0f + step * (static_cast<float>(x) + 0.5f),
                                                        -1.0f + step * (static_cast<float>(y) + 0.5f)));
        out[y * cells + x] = borderAnswer(tiles, directions, middle);
      }
    }
  }
  cellsPerEdge_ = cells;
  if (static_cast<size_t>(kTableSlotsPerTile) * static_cast<size_t>(tileCount_) <= 65536) {
    smallCells_.assign(cellAnswer.begin(), cellAnswer.end());
  } else {
    cells_.assign(cellAnswer.begin(), cellAnswer.end());
  }
}

int HexSphere::NearestTile(const Vector3& direction) const {
  if (tileCount_ == 0) return -1;
  const float lengthSq = glm::dot(direction, direction);
  if (!(lengthSq > 0.0f) || !std::isfinite(lengthSq)) return -1;
  if (cellsPerEdge_ == 0) PrepareLookup();
  float u = 0.0f, v = 0.0f;
  const int face = CubeFace(direction, u, v);
  const int cells = cellsPerEdge_;
  const size_t at = static_cast<size_t>((face * cells + CellIndex(v, cells)) * cells + CellIndex(u, cells));
  const std::uint32_t cell = smallCells_.empty() ? cells_[at] : smallCells_[at];
  if (cell < static_cast<std::uint32_t>(tileCount_)) return static_cast<int>(cell);
  const std::uint32_t tileCount = static_cast<std::uint32_t>(tileCount_);
  // Where borders meet, a walk with the unit direction (deciding to the bit as a scan with it would).
  if (cell >= (1 + MaxSides) * tileCount) {
    return WalkToNearest(static_cast<int>(cell - (1 + MaxSides) * tileCount), glm::normalize(direction));
  }
  // Two tiles beside one border: the nearer, told apart without making the direction unit length
  // where their dot products differ by far more than rounding could move them.
  const std::uint32_t slot = cell - tileCount;
  const std::int32_t a = static_cast<std::int32_t>(slot / MaxSides), b = lookupRings_[slot];
  const float difference = glm::dot(lists_.centres[static_cast<size_t>(b)], direction) -
                           glm::dot(lists_.centres[static_cast<size_t>(a)], direction);
  if (difference * difference > kClearDifferenceSq * lengthSq) return difference > 0.0f ? b : a;
  // Close to the border, the unit direction decides, to the bit, as a scan with it would (of two
  // tiles equally near, the lower index).
  const Vector3 unit = glm::normalize(direction);
  const float aDot = glm::dot(lists_.centres[static_cast<size_t>(a)], unit);
  const float bDot = glm::dot(lists_.centres[static_cast<size_t>(b)], unit);
  return bDot > aDot || (bDot == aDot && b < a) ? b : a;
}

}  // namespace engine
