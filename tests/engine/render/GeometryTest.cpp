/*
 * Builds each builtin mesh and checks it as a renderer would rely on it: outward faces with unit
 * normals, counter-clockwise winding, exact bounds and, for solids, a surface without gaps. The
 * shapes come from the parameter list near the end, so one test body covers them all. A separate
 * test takes the mesh names through parsing and back.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "engine/render/Geometry.hpp"

using namespace engine;
using namespace engine::render;

namespace {

struct ShapeCase {
  BuiltinMesh shape;
  Vector3 min, max;  // bounds
  bool closed;       // a solid: every edge is shared by exactly two triangles
};

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Packs x and y into one number: (0.5, -0.5) gives 5000 * 100000 - 5000 = 499995000. Different
// pairs stay apart while y is within about 5 units of zero, which holds for the bounds tested
// here.
std::pair<long, long> Key(const Vector3& a) {
  // Positions rounded so that equal corners of different faces compare equal.
  return {std::lround(a.x * 1e4) * 100000 + std::lround(a.y * 1e4), std::lround(a.z * 1e4)};
}

}  // namespace

TEST_P(ShapeTest, FacesPointOutwardAndWindCounterClockwiseAboutTheirNormals) {
  const ShapeCase& c = GetParam();
  const Geometry mesh = shapes::Build(c.shape);
  ASSERT_GT(mesh.TriangleCount(), 0u);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  const Vector3 centre = 0.5f * (c.min + c.max);
  // Starts inside out so that the first vertex replaces both.
  Vector3 lo(1e9f), hi(-1e9f);
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[t]];
    const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const Vertex& d = mesh.vertices[mesh.indices[t + 2]];
    const Vector3 winding = glm::cross(b.position - a.position, d.position - a.position);
    // Strictly greater, so a triangle without area fails as well: its cross product is zero.
    ASSERT_GT(glm::dot(winding, a.normal), 0.0f) << "triangle " << t / 3;
    EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
    // Flat faces: the three corners share one normal.
    EXPECT_EQ(a.normal, b.normal);
    EXPECT_EQ(a.normal, d.normal);
    const Vector3 faceCentre = (a.position + b.position + d.position) / 3.0f;
    // The centre of a flat shape lies in its own plane, so the product would be 0 there. For the
    // solids the test works because they are convex.
    if (c.shape != BuiltinMesh::Plane && c.shape != BuiltinMesh::Quad) {
      EXPECT_GT(glm::dot(a.normal, faceCentre - centre), 0.0f) << "triangle " << t / 3 << " faces inward";
    }
  }
  for (const Vertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
  }
  if (c.closed) {
    // Counts directed edges by position, not by index, since faces with different normals can't
    // share vertices.
    std::map<std::pair<std::pair<long, long>, std::pair<long, long>>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
      for (int e = 0; e < 3; ++e) {
        auto a = Key(mesh.vertices[mesh.indices[t + e]].position);
        auto b = Key(mesh.vertices[mesh.indices[t + (e + 1) % 3]].position);
        if (a == b) continue;
        // A directed edge of one triangle is walked the other way by its neighbour.
        ++edges[{a, b}];
      }
    }
    // One walk each way means exactly two triangles meet at the edge, with matching winding.
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "an edge is walked twice the same way";
      EXPECT_TRUE(edges.count({edge.second, edge.first})) << "an open edge";
    }
  }
}

// The hexagon has corners at x = ±0.5, so its flat sides lie at z = ±0.5 * sqrt(3) / 2, about
// 0.433. The names become test names, which googletest requires to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{BuiltinMesh::Box, Vector3(-0.5f), Vector3(0.5f), true},
                      ShapeCase{BuiltinMesh::Cylinder, Vector3(-0.5f), Vector3(0.5f), true},
                      ShapeCase{BuiltinMesh::Sphere, Vector3(-0.5f), Vector3(0.5f), true},
                      ShapeCase{BuiltinMesh::Capsule, Vector3(-0.5f, -1.0f, -0.5f), Vector3(0.5f, 1.0f, 0.5f), true},
                      ShapeCase{BuiltinMesh::Cone, Vector3(-0.5f), Vector3(0.5f), true},
                      ShapeCase{BuiltinMesh::HexPrism, Vector3(-0.5f, -0.5f, -0.5f * 0.8660254f),
                                Vector3(0.5f, 0.5f, 0.5f * 0.8660254f), true},
                      ShapeCase{BuiltinMesh::Plane, Vector3(-0.5f, 0.0f, -0.5f), Vector3(0.5f, 0.0f, 0.5f), false},
                      ShapeCase{BuiltinMesh::Quad, Vector3(-0.5f, -0.5f, 0.0f), Vector3(0.5f, 0.5f, 0.0f), false}),
    [](const auto& info) { return std::string(BuiltinMeshName(info.param.shape)); });

TEST(BuiltinMeshNames, ParseAndNameAgree) {
  for (int i = 0; i < static_cast<int>(BuiltinMesh::Count); ++i) {
    const auto shape = static_cast<BuiltinMesh>(i);
    // Count is no shape's value, so a parse that succeeds without writing its result is caught.
    BuiltinMesh parsed = BuiltinMesh::Count;
    ASSERT_TRUE(ParseBuiltinMesh(BuiltinMeshName(shape), parsed));
    EXPECT_EQ(parsed, shape);
  }
  BuiltinMesh parsed;
  EXPECT_FALSE(ParseBuiltinMesh("Teapot", parsed));
}
