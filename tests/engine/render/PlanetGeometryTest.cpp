#include <gtest/gtest.h>

#include <array>
#include <cmath>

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

TEST(PlanetChunks, BigPlanetsLeaveTheFarSideOut) {
  Engine world;
  auto* grid = world.CreateObject("Planet")->AddComponent<HexGrid>();
  grid->divisions = 40;  // 16,002 tiles: drawn in chunks
  grid->Build();
  PlanetGeometry planet;
  planet.Build(*grid);
  ASSERT_GT(planet.chunks().size(), 1u);
  size_t tops = 0;
  for (const auto& chunk : planet.chunks()) tops += chunk.topIndices;
  size_t expected = 0;
  for (int tile = 0; tile < grid->TileCount(); ++tile) expected += (grid->Corners(tile).size() - 2) * 3;
  EXPECT_EQ(tops, expected) << "every tile's top is in one chunk";

  const float base = 0.5f, top = 0.5f + grid->extrusionHeight;
  for (const bool orthographic : {false, true}) {
    const Vector3 viewer = orthographic ? Vector3(0.0f, 0.0f, -1.0f) : Vector3(0.0f, 0.0f, -1.5f);
    size_t shown = 0;
    for (const auto& chunk : planet.chunks()) {
      const bool may = PlanetGeometry::MayShow(chunk, viewer, orthographic, base, top);
      shown += may ? 1 : 0;
      // A chunk that holds a tile facing the viewer is never left out.
      bool facing = false;
      for (int tile = 0; tile < grid->TileCount(); ++tile) {
        if (glm::dot(glm::normalize(grid->Centre(tile)), glm::normalize(viewer)) > 0.2f &&
            glm::dot(glm::normalize(grid->Centre(tile)), chunk.axis) > std::cos(chunk.spread) - 1e-4f) {
          facing = true;
          break;
        }
      }
      if (facing) {
        EXPECT_TRUE(may);
      }
    }
    EXPECT_LT(shown, planet.chunks().size()) << (orthographic ? "orthographic" : "perspective");
    EXPECT_GT(shown, 0u);
  }
  // Inside the planet everything may show.
  for (const auto& chunk : planet.chunks())
    EXPECT_TRUE(PlanetGeometry::MayShow(chunk, Vector3(0.1f), false, base, top));
}
