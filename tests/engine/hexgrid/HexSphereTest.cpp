#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/Random.hpp"
#include "engine/hexgrid/HexSphere.hpp"

using engine::HexSphere;
using engine::Vector3;

namespace {

int BruteForceNearest(const HexSphere& sphere, const Vector3& direction) {
  int best = 0;
  float bestDot = -2.0f;
  const Vector3 unit = glm::normalize(direction);
  for (int t = 0; t < sphere.TileCount(); ++t) {
    const float d = glm::dot(sphere.Centre(t), unit);
    if (d > bestDot) {
      bestDot = d;
      best = t;
    }
  }
  return best;
}

class HexSphereShape : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { sphere.Build(GetParam()); }
  HexSphere sphere;
};

TEST_P(HexSphereShape, HasTwelvePentagonsFirstAndHexagonsElsewhere) {
  const int n = GetParam();
  ASSERT_EQ(sphere.TileCount(), 10 * n * n + 2);
  for (int t = 0; t < sphere.TileCount(); ++t) {
    ASSERT_EQ(sphere.SideCount(t), t < 12 ? 5 : 6) << "tile " << t;
    ASSERT_NEAR(glm::length(sphere.Centre(t)), 0.5f, 1e-6f);
  }
}

TEST_P(HexSphereShape, NeighboursAreSymmetricDistinctAndWoundOutward) {
  for (int t = 0; t < sphere.TileCount(); ++t) {
    const auto ring = sphere.Neighbours(t);
    std::set<int> distinct(ring.begin(), ring.end());
    ASSERT_EQ(distinct.size(), ring.size()) << "tile " << t;
    ASSERT_EQ(distinct.count(t), 0u);
    const Vector3 c = sphere.Centre(t);
    for (size_t k = 0; k < ring.size(); ++k) {
      const int a = ring[k];
      const int b = ring[(k + 1) % ring.size()];
      const auto back = sphere.Neighbours(a);
      ASSERT_NE(std::find(back.begin(), back.end(), t), back.end()) << t << " lists " << a << " but not back";
      // Consecutive neighbours are neighbours of each other: they close a triangle with the tile.
      const auto aRing = sphere.Neighbours(a);
      ASSERT_NE(std::find(aRing.begin(), aRing.end(), b), aRing.end()) << "ring of " << t << " is out of order";
      ASSERT_GT(glm::dot(glm::cross(sphere.Centre(a) - c, sphere.Centre(b) - c), c), 0.0f) << "tile " << t;
    }
  }
}

TEST_P(HexSphereShape, CornersAreSharedByThreeTilesAndEulerHolds) {
  // A corner is named by the three tiles that meet there.
  std::set<std::array<int, 3>> cornerNames;
  long long sideSum = 0;
  for (int t = 0; t < sphere.TileCount(); ++t) {
    const auto ring = sphere.Neighbours(t);
    const auto corners = sphere.Corners(t);
    ASSERT_EQ(corners.size(), ring.size());
    sideSum += static_cast<long long>(ring.size());
    const Vector3 c = sphere.Centre(t);
    for (size_t k = 0; k < ring.size(); ++k) {
      std::array<int, 3> name = {t, ring[k], ring[(k + 1) % ring.size()]};
      std::sort(name.begin(), name.end());
      cornerNames.insert(name);
      ASSERT_NEAR(glm::length(corners[k]), 0.5f, 1e-6f);
      const Vector3 next = corners[(k + 1) % corners.size()];
      ASSERT_GT(glm::dot(glm::cross(corners[k] - c, next - c), c), 0.0f) << "corners of " << t << " wind the wrong way";
    }
  }
  const long long vertices = static_cast<long long>(cornerNames.size());
  const long long edges = sideSum / 2;
  const long long faces = sphere.TileCount();
  EXPECT_EQ(sideSum % 2, 0);
  EXPECT_EQ(vertices - edges + faces, 2);
  EXPECT_EQ(vertices, 20LL * GetParam() * GetParam());
}

TEST_P(HexSphereShape, NearestTileAgreesWithBruteForce) {
  engine::Random random(1234u + static_cast<unsigned>(GetParam()));
  const int samples = GetParam() > 20 ? 1500 : 4000;
  for (int s = 0; s < samples; ++s) {
    const Vector3 direction = random.OnUnitSphere() * random.Range(0.01f, 500.0f);
    ASSERT_EQ(sphere.NearestTile(direction), BruteForceNearest(sphere, direction)) << "sample " << s;
  }
  for (int t = 0; t < sphere.TileCount(); t += 7) ASSERT_EQ(sphere.NearestTile(sphere.Centre(t) * 3.0f), t);
}

// A corner lies on three tiles; each of them holds the very same point, so their tops meet with no
// crack between them.
TEST_P(HexSphereShape, TilesThatShareACornerHoldTheSamePoint) {
  std::map<std::array<int, 3>, Vector3> seen;
  for (int t = 0; t < sphere.TileCount(); ++t) {
    const auto ring = sphere.Neighbours(t);
    const auto corners = sphere.Corners(t);
    for (size_t k = 0; k < ring.size(); ++k) {
      std::array<int, 3> name = {t, ring[k], ring[(k + 1) % ring.size()]};
      std::sort(name.begin(), name.end());
      const auto [at, added] = seen.emplace(name, corners[k]);
      if (!added) {
        ASSERT_EQ(at->second, corners[k]) << "tile " << t << ", corner " << k;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Divisions, HexSphereShape, ::testing::Values(1, 2, 3, 5, 13, 32));

// The lookup table against the scan of every centre: a million random directions on the game's
// planet, then the directions where the table's cells meet (cube edges and corners, the grid lines
// of each cube face, where rounding decides the cell), on a small, the game's and a big planet.
TEST(HexSphere, NearestTileIsTheScansAnswerOnAMillionDirections) {
  const HexSphere sphere(13);
  engine::Random random(2024u);
  for (int s = 0; s < 1000000; ++s) {
    const Vector3 direction = random.OnUnitSphere() * random.Range(0.01f, 500.0f);
    ASSERT_EQ(sphere.NearestTile(direction), BruteForceNearest(sphere, direction)) << "sample " << s;
  }
}

TEST(HexSphere, NearestTileIsTheScansAnswerWhereTableCellsMeet) {
  for (int divisions : {2, 13, 64}) {
    SCOPED_TRACE(divisions);
    const HexSphere sphere(divisions);
    const int steps = divisions == 64 ? 24 : 96;
    for (int axis = 0; axis < 3; ++axis) {
      for (float side : {-1.0f, 1.0f}) {
        for (int a = 0; a <= steps; ++a) {
          for (int b = 0; b <= steps; ++b) {
            Vector3 direction;
            direction[axis] = side;
            direction[(axis + 1) % 3] = -1.0f + 2.0f * static_cast<float>(a) / static_cast<float>(steps);
            direction[(axis + 2) % 3] = -1.0f + 2.0f * static_cast<float>(b) / static_cast<float>(steps);
            ASSERT_EQ(sphere.NearestTile(direction), BruteForceNearest(sphere, direction))
                << direction.x << " " << direction.y << " " << direction.z;
          }
        }
      }
    }
    // A rebuild to another size answers for the new size.
    HexSphere rebuilt(divisions);
    rebuilt.NearestTile({0.0f, 1.0f, 0.0f});
    rebuilt.Build(divisions + 1);
    engine::Random random(7u);
    for (int s = 0; s < 200; ++s) {
      const Vector3 direction = random.OnUnitSphere();
      ASSERT_EQ(rebuilt.NearestTile(direction), BruteForceNearest(rebuilt, direction)) << "sample " << s;
    }
  }
}

// Directions on the borders themselves, halfway between two neighbours and at the corners where
// three tiles meet, where the nearest tile is decided by the last bit or by the lower index.
TEST(HexSphere, NearestTileIsTheScansAnswerOnTileBordersAndCorners) {
  for (int divisions : {2, 13, 64}) {
    SCOPED_TRACE(divisions);
    const HexSphere sphere(divisions);
    const int stride = divisions == 64 ? 211 : 1;
    for (int t = 0; t < sphere.TileCount(); t += stride) {
      const auto ring = sphere.Neighbours(t);
      const auto corners = sphere.Corners(t);
      for (size_t k = 0; k < ring.size(); ++k) {
        for (float length : {0.01f, 1.0f, 300.0f}) {
          const Vector3 halfway = (sphere.Centre(t) + sphere.Centre(ring[k])) * length;
          ASSERT_EQ(sphere.NearestTile(halfway), BruteForceNearest(sphere, halfway)) << t << " and " << ring[k];
          const Vector3 corner = corners[k] * length;
          ASSERT_EQ(sphere.NearestTile(corner), BruteForceNearest(sphere, corner)) << "corner " << k << " of " << t;
        }
      }
    }
  }
}

TEST(HexSphere, DegenerateDirectionsAndEmptySphereFindNoTile) {
  HexSphere empty;
  EXPECT_EQ(empty.NearestTile({0.0f, 1.0f, 0.0f}), -1);
  HexSphere sphere(4);
  EXPECT_EQ(sphere.NearestTile(Vector3(0.0f)), -1);
  EXPECT_EQ(sphere.NearestTile(Vector3(NAN, 0.0f, 1.0f)), -1);
  EXPECT_EQ(sphere.NearestTile(Vector3(INFINITY, 0.0f, 1.0f)), -1);
}

// Tile numbers are kept in 16 bits: the divisions stop where they would no longer fit.
TEST(HexSphere, DivisionsOutsideTheRangeCountAsTheNearestEnd) {
  const struct {
    int asked, built;
  } cases[] = {{-3, 1},
               {0, 1},
               {HexSphere::MostDivisions, HexSphere::MostDivisions},
               {HexSphere::MostDivisions + 1, HexSphere::MostDivisions}};
  for (const auto& c : cases) {
    const HexSphere sphere(c.asked);
    EXPECT_EQ(sphere.divisions(), c.built) << c.asked;
    ASSERT_EQ(sphere.TileCount(), HexSphere::TileCountFor(c.built)) << c.asked;
    const int last = sphere.TileCount() - 1;
    for (int neighbour : sphere.Neighbours(last)) EXPECT_TRUE(sphere.Contains(neighbour)) << c.asked;
  }
  EXPECT_LE(HexSphere::TileCountFor(HexSphere::MostDivisions), 65535);
}

TEST(HexSphere, LayoutIsTheSameOnEveryBuild) {
  const HexSphere a(13);
  HexSphere b(7);
  b.Build(13);
  ASSERT_EQ(a.TileCount(), b.TileCount());
  for (int t = 0; t < a.TileCount(); ++t) {
    ASSERT_EQ(a.Centre(t), b.Centre(t));
    ASSERT_TRUE(std::equal(a.Neighbours(t).begin(), a.Neighbours(t).end(), b.Neighbours(t).begin()));
  }
  // A sphere rebuilt smaller, then at its first size again, reuses its memory and holds nothing
  // of the builds before.
  HexSphere c(13);
  c.Build(3);
  ASSERT_EQ(c.TileCount(), HexSphere::TileCountFor(3));
  c.Build(13);
  for (int t = 0; t < a.TileCount(); ++t) {
    ASSERT_EQ(a.SideCount(t), c.SideCount(t));
    ASSERT_TRUE(std::equal(a.Neighbours(t).begin(), a.Neighbours(t).end(), c.Neighbours(t).begin()));
    ASSERT_TRUE(std::equal(a.Corners(t).begin(), a.Corners(t).end(), c.Corners(t).begin())) << "tile " << t;
  }
}

// Neighbours read off the lattice, and from the lookup's copy of the rings once it has one: the
// same rings, also after a rebuild at another size (the copy of the old size must not answer).
TEST(HexSphere, NeighboursAreTheSameBeforeAndAfterTheLookupIsMade) {
  HexSphere sphere(13);
  const HexSphere small(5), game(13);
  auto sameRings = [](const HexSphere& a, const HexSphere& b) {
    if (a.TileCount() != b.TileCount()) return false;
    for (int t = 0; t < a.TileCount(); ++t) {
      const auto x = a.Neighbours(t), y = b.Neighbours(t);
      if (x.size() != y.size() || !std::equal(x.begin(), x.end(), y.begin())) return false;
    }
    return true;
  };
  sphere.PrepareLookup();
  EXPECT_TRUE(sameRings(sphere, game));
  sphere.Build(5);
  EXPECT_TRUE(sameRings(sphere, small));
  EXPECT_EQ(sphere.NearestTile(small.Centre(40)), 40);
  EXPECT_TRUE(sameRings(sphere, small));
  sphere.Build(13);
  EXPECT_TRUE(sameRings(sphere, game));
}

// A copy holds the same layout in lists of its own; a move hands the lists over and leaves the
// source an empty sphere; a tile's corner view reads the same points by index and by iterator,
// also after the view itself is gone.
TEST(HexSphere, CopiesMovesAndCornerViewsHoldTheSameTiles) {
  HexSphere original(5);
  original.NearestTile({0.0f, 1.0f, 0.0f});
  const HexSphere copy(original);
  HexSphere assigned(2);
  assigned = original;
  for (const HexSphere* other : {&copy, static_cast<const HexSphere*>(&assigned)}) {
    ASSERT_EQ(other->TileCount(), original.TileCount());
    for (int t = 0; t < original.TileCount(); ++t) {
      ASSERT_NE(&other->Centre(t), &original.Centre(t));
      ASSERT_EQ(other->Centre(t), original.Centre(t));
      ASSERT_TRUE(std::equal(other->Corners(t).begin(), other->Corners(t).end(), original.Corners(t).begin()));
    }
  }

  const Vector3* centres = &original.Centre(0);
  HexSphere moved(std::move(original));
  EXPECT_EQ(&moved.Centre(0), centres);
  EXPECT_EQ(original.TileCount(), 0);
  EXPECT_EQ(original.NearestTile({0.0f, 1.0f, 0.0f}), -1);
  EXPECT_EQ(moved.NearestTile(moved.Centre(17)), 17);
  HexSphere target(3);
  target = std::move(moved);
  EXPECT_EQ(target.TileCount(), copy.TileCount());
  EXPECT_EQ(moved.TileCount(), 0);
  original.Build(4);  // a moved-from sphere builds again like a new one
  EXPECT_EQ(original.NearestTile(original.Centre(30)), 30);

  for (int t : {0, 11, 12, copy.TileCount() - 1}) {
    engine::TileCorners::iterator first;
    {
      const engine::TileCorners corners = copy.Corners(t);
      ASSERT_EQ(corners.size(), static_cast<size_t>(copy.SideCount(t)));
      first = corners.begin();
      ASSERT_EQ(corners.end() - corners.begin(), static_cast<std::ptrdiff_t>(corners.size()));
      size_t k = 0;
      for (const Vector3& corner : corners) ASSERT_EQ(&corner, &corners[k++]);
    }
    EXPECT_EQ(&first[1], &copy.Corners(t)[1]) << "tile " << t;
    EXPECT_EQ(&*(first + 2), &copy.Corners(t)[2]) << "tile " << t;
    // A neighbour view holds its tiles: an iterator reads them after the view is gone and after the
    // sphere is built again.
    engine::TileNeighbours::iterator second;
    const int expected = assigned.Neighbours(t)[1];
    {
      const engine::TileNeighbours ring = assigned.Neighbours(t);
      second = ring.begin() + 1;
    }
    assigned.Build(2);
    EXPECT_EQ(*second, expected) << "tile " << t;
    assigned = copy;
  }
}

}  // namespace
