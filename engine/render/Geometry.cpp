/*
 * Builds the built-in shapes as triangle lists around the origin and maps their names to enum
 * values. Each shape hands its polygons to AddFace, which orients them away from a given inside
 * point, so the builders need not care about corner order. Round solids start as a profile of
 * (radius, y) points that Revolve turns about the y axis into bands and caps. Faces share no
 * vertices, which keeps their normals flat and their edges hard.
 */
#include "engine/render/Geometry.hpp"

#include <cmath>

namespace engine::render {

// Corners must go round a flat, convex outline in order, since the face is cut into a fan from the
// first one. The point inside only decides which side is the front; it need not be the exact
// centre.
void Geometry::AddFace(const std::vector<Vector3>& corners, const Vector3& inside, const std::vector<Vector2>& uvs,
                       const Color& color) {
  if (corners.size() < 3) return;
  Vector3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  // Degenerate first corners (a pole of a sphere): look for any two edges that span the face.
  for (size_t i = 2; glm::dot(normal, normal) < 1e-12f && i + 1 < corners.size(); ++i) {
    normal = glm::cross(corners[i] - corners[0], corners[i + 1] - corners[0]);
  }
  // No two edges span an area, so nothing is added; normalizing a zero vector would put NaN into
  // the normals.
  if (glm::dot(normal, normal) < 1e-12f) return;
  normal = glm::normalize(normal);
  // For a face at x = 0.5 with the origin inside, a normal of (-1, 0, 0) gives -0.5 and is turned
  // round.
  const bool flip = glm::dot(normal, corners[0] - inside) < 0.0f;
  if (flip) normal = -normal;

  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    Vertex v;
    v.position = corners[i];
    v.normal = normal;
    // Without given coordinates the texture is projected along y: a cap of radius 0.5 maps x and z
    // from -0.5..0.5 to 0..1.
    v.uv = i < uvs.size() ? uvs[i] : Vector2(corners[i].x + 0.5f, corners[i].z + 0.5f);
    v.color = color;
    vertices.push_back(v);
  }
  // Four corners give triangles 0 1 2 and 0 2 3, or 0 2 1 and 0 3 2 when flipped.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    indices.push_back(base);
    // Counter-clockwise about the outward normal, in plain coordinate terms.
    indices.push_back(base + (flip ? i + 1 : i));
    indices.push_back(base + (flip ? i : i + 1));
  }
}

// The base is taken before the insert, so the copied indices still reach their own vertices: after
// 24 existing vertices, index 3 becomes 27. The other mesh must not be this one, as a vector can't
// insert its own range.
void Geometry::Append(const Geometry& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

namespace {

struct ShapeName {
  const char* name;
  BuiltinMesh shape;
};
// Two names may share a shape. BuiltinMeshName returns the first match, so Box must stand before
// Cube to remain the name written for that shape.
constexpr ShapeName kNames[] = {
    {"Box", BuiltinMesh::Box},       {"Cube", BuiltinMesh::Box},          {"Cylinder", BuiltinMesh::Cylinder},
    {"Sphere", BuiltinMesh::Sphere}, {"Capsule", BuiltinMesh::Capsule},   {"Cone", BuiltinMesh::Cone},
    {"Plane", BuiltinMesh::Plane},   {"HexPrism", BuiltinMesh::HexPrism}, {"Quad", BuiltinMesh::Quad},
};

Vector3 Ring(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// A solid of revolution: rings[k] = (radius, y) from bottom to top; a zero radius closes a pole,
// a non-zero radius at either end gets a flat cap.
Geometry Revolve(const std::vector<Vector2>& rings, int segments) {
  Geometry mesh;
  const float step = 2.0f * math::Pi / static_cast<float>(segments);
  for (size_t k = 0; k + 1 < rings.size(); ++k) {
    const Vector2 lo = rings[k];
    const Vector2 hi = rings[k + 1];
    // The point on the axis halfway up the band is the inside for its faces, so they look
    // outwards.
    const Vector3 centre(0.0f, 0.5f * (lo.y + hi.y), 0.0f);
    for (int s = 0; s < segments; ++s) {
      const float a0 = step * static_cast<float>(s);
      const float a1 = step * static_cast<float>(s + 1);
      const float u0 = static_cast<float>(s) / static_cast<float>(segments);
      const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
      // v runs by ring number, not by height: each band takes an equal share of the texture
      // however tall it is.
      const float v0 = static_cast<float>(k) / static_cast<float>(rings.size() - 1);
      const float v1 = static_cast<float>(k + 1) / static_cast<float>(rings.size() - 1);
      std::vector<Vector3> face;
      std::vector<Vector2> uv;
      // Corners go along the lower ring and back along the upper one. At a pole the two corners
      // merge into one with u halfway between, which makes the face a triangle.
      if (lo.x > 0.0f) {
        face.push_back(Ring(lo.x, a0, lo.y));
        uv.emplace_back(u0, v0);
        face.push_back(Ring(lo.x, a1, lo.y));
        uv.emplace_back(u1, v0);
      } else {
        face.emplace_back(0.0f, lo.y, 0.0f);
        uv.emplace_back(0.5f * (u0 + u1), v0);
      }
      if (hi.x > 0.0f) {
        face.push_back(Ring(hi.x, a1, hi.y));
        uv.emplace_back(u1, v1);
        face.push_back(Ring(hi.x, a0, hi.y));
        uv.emplace_back(u0, v1);
      } else {
        face.emplace_back(0.0f, hi.y, 0.0f);
        uv.emplace_back(0.5f * (u0 + u1), v1);
      }
      mesh.AddFace(face, centre, uv);
    }
  }
  for (const Vector2 end : {rings.front(), rings.back()}) {
    if (end.x <= 0.0f) continue;
    std::vector<Vector3> cap;
    for (int s = 0; s < segments; ++s) cap.push_back(Ring(end.x, step * static_cast<float>(s), end.y));
    // The inside point lies one unit above the bottom cap and one below the top cap, so they face
    // down and up.
    mesh.AddFace(cap, Vector3(0.0f, end.y == rings.front().y ? end.y + 1.0f : end.y - 1.0f, 0.0f));
  }
  return mesh;
}

// Returns a quarter-circle profile from bottom to top, with rings + 1 points.
std::vector<Vector2> Hemisphere(float radius, float centreY, int rings, bool top) {
  std::vector<Vector2> out;
  for (int k = 0; k <= rings; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(rings);
    const float angle = t * 0.5f * math::Pi;  // 0 at the equator
    const float r = radius * std::cos(angle);
    const float y = radius * std::sin(angle);
    // The pole's radius is set to exactly 0, because the rounded cosine may miss it and Revolve
    // tests for zero to close a pole.
    out.emplace_back(k == rings ? 0.0f : r, top ? centreY + y : centreY - y);
  }
  // The points were made from the equator to the pole; the lower half is reversed so that its
  // equator comes last and joins what follows.
  if (!top) std::vector<Vector2>(out.rbegin(), out.rend()).swap(out);
  return out;
}

}  // namespace

// Names match exactly, including case; an unknown one leaves shape untouched.
bool ParseBuiltinMesh(std::string_view name, BuiltinMesh& shape) {
  for (const auto& entry : kNames) {
    if (name == entry.name) {
      shape = entry.shape;
      return true;
    }
  }
  return false;
}

const char* BuiltinMeshName(BuiltinMesh shape) {
  for (const auto& entry : kNames) {
    if (entry.shape == shape) return entry.name;
  }
  return "?";
}

namespace shapes {

Geometry Box() {
  Geometry mesh;
  const float h = 0.5f;
  const std::vector<Vector2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      // The other two axes span the face: for axis 0, u is y and v is z. Both signs use the same
      // corner order, and AddFace flips the negative side.
      const int u = (axis + 1) % 3;
      const int v = (axis + 2) % 3;
      std::vector<Vector3> face(4, Vector3(0.0f));
      const float us[4] = {-h, h, h, -h};
      const float vs[4] = {-h, -h, h, h};
      for (int i = 0; i < 4; ++i) {
        face[i][axis] = sign * h;
        face[i][u] = us[i];
        face[i][v] = vs[i];
      }
      mesh.AddFace(face, Vector3(0.0f), uv);
    }
  }
  return mesh;
}

Geometry Cylinder(int segments) { return Revolve({{0.5f, -0.5f}, {0.5f, 0.5f}}, segments); }

Geometry Sphere(int segments, int rings) {
  std::vector<Vector2> profile;
  for (int k = 0; k <= rings; ++k) {
    // Angles run from -90 to 90 degrees: with 4 rings, k = 1 is -45 degrees, giving radius 0.354
    // and y -0.354.
    const float angle = -0.5f * math::Pi + math::Pi * static_cast<float>(k) / static_cast<float>(rings);
    const bool pole = k == 0 || k == rings;
    profile.emplace_back(pole ? 0.0f : 0.5f * std::cos(angle), 0.5f * std::sin(angle));
  }
  return Revolve(profile, segments);
}

// The lower equator at y -0.5 and the upper one at 0.5 are neighbours in the joined profile, so
// the band between them is the straight side. The whole is 2 units tall and 1 wide.
Geometry Capsule(int segments, int capRings) {
  std::vector<Vector2> profile = Hemisphere(0.5f, -0.5f, capRings, false);
  const std::vector<Vector2> top = Hemisphere(0.5f, 0.5f, capRings, true);
  profile.insert(profile.end(), top.begin(), top.end());
  return Revolve(profile, segments);
}

Geometry Cone(int segments) { return Revolve({{0.5f, -0.5f}, {0.0f, 0.5f}}, segments); }

Geometry Plane() {
  Geometry mesh;
  // The inside point is below, so the plane faces up.
  mesh.AddFace({{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}},
               Vector3(0.0f, -1.0f, 0.0f), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  return mesh;
}

Geometry HexPrism() {
  std::vector<Vector2> profile = {{0.5f, -0.5f}, {0.5f, 0.5f}};
  // Six segments with the first corner on +x: corners lie 0.5 from the axis, the middles of the
  // sides about 0.433.
  Geometry mesh = Revolve(profile, 6);
  return mesh;
}

Geometry Quad() {
  Geometry mesh;
  // The inside point at +z makes the quad face -z, so AddFace flips the order given here.
  mesh.AddFace({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}},
               Vector3(0.0f, 0.0f, 1.0f), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  return mesh;
}

Geometry Build(BuiltinMesh shape) {
  switch (shape) {
    case BuiltinMesh::Box:
      return Box();
    case BuiltinMesh::Cylinder:
      return Cylinder();
    case BuiltinMesh::Sphere:
      return Sphere();
    case BuiltinMesh::Capsule:
      return Capsule();
    case BuiltinMesh::Cone:
      return Cone();
    case BuiltinMesh::Plane:
      return Plane();
    case BuiltinMesh::HexPrism:
      return HexPrism();
    case BuiltinMesh::Quad:
      return Quad();
    // Count is no shape and gives an empty mesh, as does a value outside the enum.
    case BuiltinMesh::Count:
      break;
  }
  return {};
}

}  // namespace shapes
}  // namespace engine::render
