#include <gtest/gtest.h>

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
