#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/render/PlanetGeometry.hpp"

using namespace engine;
using namespace engine::render;

namespace {

class PlanetGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    grid_ = world_.CreateObject("Planet")->AddComponent<HexGrid>();
    grid_->divisions = 3;
    grid_->Build();
    planet_.Build(*grid_);
  }
  Engine world_;
  HexGrid* grid_ = nullptr;
  PlanetGeometry planet_;
};

}  // namespace

TEST_F(PlanetGeometryTest, EveryTileHasItsOwnRunOfOutwardFacingTriangles) {
  ASSERT_EQ(planet_.TileCount(), grid_->TileCount());
  const Geometry& g = planet_.geometry();
  size_t expected = 0;
  for (int tile = 0; tile < planet_.TileCount(); ++tile) {
    EXPECT_EQ(planet_.FirstVertex(tile), expected);
    expected += planet_.VertexCount(tile);
  }
  EXPECT_EQ(expected, g.vertices.size());
  // Raise one tile so its walls have height, then check the winding of everything.
  grid_->SetExtrusion(5, 1.0f);
  ASSERT_TRUE(planet_.RewriteTile(*grid_, 5));
  for (size_t t = 0; t < g.indices.size(); t += 3) {
    const Vertex& a = g.vertices[g.indices[t]];
    const Vertex& b = g.vertices[g.indices[t + 1]];
    const Vertex& c = g.vertices[g.indices[t + 2]];
    const Vector3 winding = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(winding) < 1e-9f) continue;  // walls of flat tiles have no height
    EXPECT_GT(glm::dot(winding, a.normal), 0.0f) << "triangle " << t / 3;
    EXPECT_GE(glm::dot(a.normal, a.position), -1e-6f) << "faces the inside";
  }
}

TEST_F(PlanetGeometryTest, ATileChangeRewritesOnlyThatTilesVertices) {
  const std::vector<Vertex> before = planet_.geometry().vertices;
  const int tile = 7;
  grid_->SetTileColor(tile, Color(1.0f, 0.0f, 0.0f, 1.0f));
  grid_->SetExtrusion(tile, 0.5f);
  ASSERT_TRUE(planet_.RewriteTile(*grid_, tile));
  const auto& after = planet_.geometry().vertices;
  const size_t first = planet_.FirstVertex(tile);
  const size_t end = first + planet_.VertexCount(tile);
  for (size_t i = 0; i < after.size(); ++i) {
    const bool inside = i >= first && i < end;
    const bool changed = after[i].color != before[i].color || after[i].position != before[i].position;
    EXPECT_EQ(changed, inside) << "vertex " << i;
  }
  // The top stands at the tile's surface radius.
  EXPECT_NEAR(glm::length(after[first].position),
              glm::length(grid_->Corners(tile)[0]) * grid_->SurfaceRadius(tile) / 0.5f, 1e-5f);
  EXPECT_EQ(after[first].color, Color(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(planet_.RewriteTile(*grid_, -1));
  EXPECT_FALSE(planet_.RewriteTile(*grid_, grid_->TileCount()));
}

namespace {

// The triangles of the walls drawn now: those after each chunk's tops, up to what it draws.
std::vector<std::array<Vector3, 3>> DrawnWalls(const PlanetGeometry& planet) {
  std::vector<std::array<Vector3, 3>> walls;
  const Geometry& g = planet.geometry();
  for (const auto& chunk : planet.chunks()) {
    for (size_t i = chunk.firstIndex + chunk.topIndices; i < chunk.firstIndex + chunk.indexCount; i += 3) {
      walls.push_back({g.vertices[g.indices[i]].position, g.vertices[g.indices[i + 1]].position,
                       g.vertices[g.indices[i + 2]].position});
    }
  }
  return walls;
}

}  // namespace

TEST_F(PlanetGeometryTest, WallsStandOnlyWhereATileIsHigherAndOnlyAsHighAsTheStep) {
  EXPECT_TRUE(DrawnWalls(planet_).empty()) << "a flat planet has no walls";
  const int high = 5;
  const int low = grid_->Neighbours(high)[0];
  grid_->SetExtrusion(high, 1.0f);
  grid_->SetExtrusion(low, 0.25f);
  planet_.ClearChanges();
  ASSERT_TRUE(planet_.RewriteTile(*grid_, high));
  ASSERT_TRUE(planet_.RewriteTile(*grid_, low));
  planet_.WriteChangedWallLists();
  // The raised tile and its neighbours are rewritten (their walls face it), and so are the lists.
  EXPECT_GE(planet_.changedTiles().size(), grid_->Neighbours(high).size() + 1);
  EXPECT_FALSE(planet_.changedIndexRanges().empty());

  const float topHigh = grid_->SurfaceRadius(high) / 0.5f, topLow = grid_->SurfaceRadius(low) / 0.5f;
  const auto walls = DrawnWalls(planet_);
  // Two triangles a side: every side of the high tile, and the low tile's sides but the one it
  // shares with the high tile.
  const size_t highSides = grid_->Corners(high).size(), lowSides = grid_->Corners(low).size();
  ASSERT_EQ(walls.size(), 2 * highSides + 2 * (lowSides - 1));
  for (const auto& triangle : walls) {
    for (const Vector3& p : triangle) {
      // Corners lie on the radius-0.5 sphere, so a wall's heights are the tops at its two sides.
      const float height = glm::length(p) / 0.5f;
      const bool known =
          std::abs(height - topHigh) < 1e-4f || std::abs(height - topLow) < 1e-4f || std::abs(height - 1.0f) < 1e-4f;
      EXPECT_TRUE(known) << "a wall reaches " << height << ": neither top nor the ground";
    }
  }
  // Down again: no walls are left.
  grid_->SetExtrusion(high, 0.0f);
  grid_->SetExtrusion(low, 0.0f);
  planet_.RewriteTile(*grid_, high);
  planet_.RewriteTile(*grid_, low);
  planet_.WriteChangedWallLists();
  EXPECT_TRUE(DrawnWalls(planet_).empty());
}

namespace {

// Whether the point can be seen from the viewer past the ball of `radius` at the centre: for an
// orthographic view `viewer` is the direction towards the viewer.
bool SeenPastBall(const Vector3& point, const Vector3& viewer, bool orthographic, float radius) {
  const Vector3 from = orthographic ? point + glm::normalize(viewer) * 100.0f : viewer;
  const Vector3 along = point - from;
  const float t = std::clamp(-glm::dot(from, along) / glm::dot(along, along), 0.0f, 1.0f);
  const Vector3 closest = from + along * t;
  return glm::dot(closest, closest) >= radius * radius * (1.0f - 1e-4f);
}

}  // namespace

TEST(PlanetChunks, BigPlanetsLeaveOutOnlyWhatCannotBeSeen) {
  Engine world;
  auto* grid = world.CreateObject("Planet")->AddComponent<HexGrid>();
  grid->divisions = 40;  // 16,002 tiles: drawn in chunks
  grid->extrusionHeight = 0.05f;
  grid->Build();
  // Mountains on every seventh tile: their chunks show further past the horizon than the sea's.
  for (int tile = 0; tile < grid->TileCount(); tile += 7) grid->SetExtrusion(tile, 1.0f);
  PlanetGeometry planet;
  planet.Build(*grid);
  ASSERT_GT(planet.chunks().size(), 1u);
  size_t tops = 0;
  for (const auto& chunk : planet.chunks()) tops += chunk.topIndices;
  size_t expected = 0;
  for (int tile = 0; tile < grid->TileCount(); ++tile) expected += (grid->Corners(tile).size() - 2) * 3;
  EXPECT_EQ(tops, expected) << "every tile's top is in one chunk";

  const float base = 0.5f;
  struct View {
    const char* name;
    Vector3 viewer;
    bool orthographic;
    bool mountains;
  };
  for (const View& view : {View{"perspective, mountains", Vector3(0.3f, 0.4f, -1.5f), false, true},
                           View{"orthographic, mountains", Vector3(0.0f, 0.0f, -1.0f), true, true},
                           View{"perspective, all sea", Vector3(0.3f, 0.4f, -1.5f), false, false}}) {
    if (!view.mountains) {
      for (int tile = 0; tile < grid->TileCount(); ++tile) {
        grid->SetExtrusion(tile, 0.0f);
        planet.RewriteTile(*grid, tile);
      }
      planet.WriteChangedWallLists();
    }
    std::vector<std::uint8_t> seen(planet.chunks().size(), 0);
    for (int tile = 0; tile < grid->TileCount(); ++tile) {
      for (const Vector3& corner : grid->Corners(tile)) {
        const Vector3 top = glm::normalize(corner) * grid->SurfaceRadius(tile);
        if (SeenPastBall(top, view.viewer, view.orthographic, base)) seen[planet.ChunkOf(tile)] = 1;
      }
    }
    size_t shown = 0, needed = 0;
    for (size_t c = 0; c < planet.chunks().size(); ++c) {
      const bool may = PlanetGeometry::MayShow(planet.chunks()[c], view.viewer, view.orthographic, base);
      shown += may ? 1 : 0;
      needed += seen[c];
      if (seen[c]) {
        EXPECT_TRUE(may) << view.name << ": chunk " << c << " has a tile in sight";
      }
    }
    EXPECT_LT(shown, planet.chunks().size()) << view.name;
    // Little more is drawn than what shows: the chunks are small, and a chunk of sea is left out
    // just past the horizon.
    EXPECT_LT(static_cast<double>(shown), 1.25 * static_cast<double>(needed)) << view.name;
  }
  // Inside the planet everything may show.
  for (const auto& chunk : planet.chunks()) EXPECT_TRUE(PlanetGeometry::MayShow(chunk, Vector3(0.1f), false, base));
}
