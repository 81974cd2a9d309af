#pragma once
// World-space collision shapes and the tests between them: overlap of any two shapes and the
// first hit of a ray. Boxes may be rotated; scale is folded into the sizes.
#include "engine/core/Camera.hpp"
#include "engine/math/Math.hpp"

namespace engine {

enum class ColliderShape { Sphere, Box, Capsule };

struct Aabb {
  Vector3 min{0.0f};
  Vector3 max{0.0f};
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};

struct WorldShape {
  ColliderShape shape = ColliderShape::Sphere;
  Vector3 center{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box only
  Vector3 halfExtents{0.5f};                    // box only
  float radius = 0.5f;                          // sphere and capsule
  Vector3 segmentA{0.0f}, segmentB{0.0f};       // capsule: the ends of its core segment
  Aabb bounds;

  void UpdateBounds();
};

bool Overlap(const WorldShape& a, const WorldShape& b);
// Distance along the ray to the first point of the shape, when it is hit within maxDistance.
// A ray that starts inside the shape does not hit it.
bool RayHit(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
// The point of the shape nearest to p (p itself when inside).
Vector3 ClosestPoint(const WorldShape& s, const Vector3& p);

}  // namespace engine
