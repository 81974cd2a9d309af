/*
 * Finds how far a walker must move in x and z to get clear of solid shapes. SidewaysExit hands a
 * shape to BoxExit or RoundExit, and PushOutSideways adds the moves up over the world's colliders,
 * each one measured from where the previous one left the walker. SolidShapes gives the shapes of
 * the same choice of colliders, for callers that want to do their own tests.
 */
#include "engine/physics/Sideways.hpp"

#include <cmath>

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

constexpr float kTiny = 1e-5f;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

// Out of a box, in the box's own frame: sideways only (local x and z for an upright box).
Vector3 BoxExit(const WorldShape& box, const Vector3& p, float radius) {
  const Quaternion toLocal = glm::conjugate(box.rotation);
  const Vector3 local = toLocal * (p - box.center);
  const Vector3 half = box.halfExtents;
  if (std::fabs(local.y) > half.y + radius) return Vector3(0.0f);
  const Vector3 nearest(glm::clamp(local.x, -half.x, half.x), glm::clamp(local.y, -half.y, half.y),
                        glm::clamp(local.z, -half.z, half.z));
  Vector3 away = Flat(box.rotation * (local - nearest));
  const float distance = glm::length(away);
  // Here local and nearest agree in x and z, so away gives no direction for an upright box. With
  // half.x 2, local.x 1.5 and radius 0.5, byX is 0.5 and the move is 1, which ends at 2.5, just
  // touching the face.
  if (std::fabs(local.x) < half.x && std::fabs(local.z) < half.z) {
    // The middle is inside: leave by the nearer side face.
    const float byX = half.x - std::fabs(local.x);
    const float byZ = half.z - std::fabs(local.z);
    const Vector3 out = byX < byZ ? Vector3(local.x < 0.0f ? -(byX + radius) : byX + radius, 0.0f, 0.0f)
                                  : Vector3(0.0f, 0.0f, local.z < 0.0f ? -(byZ + radius) : byZ + radius);
    return Flat(box.rotation * out);
  }
  if (distance >= radius) return Vector3(0.0f);
  if (distance < kTiny) {
    // On a face: out along that face's normal.
    const Vector3 normal = std::fabs(local.x) >= half.x ? Vector3(local.x < 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f)
                                                        : Vector3(0.0f, 0.0f, local.z < 0.0f ? -1.0f : 1.0f);
    return Flat(box.rotation * normal) * radius;
  }
  // Stretches away to the depth still missing: at distance 0.2 with radius 0.5 the factor is 1.5
  // and the move 0.3.
  away *= (radius - distance) / distance;
  return away;
}

// Treats the shape as an upright post: the full coreRadius counts at any height between lowest and
// highest, even near the top of a sphere where it is narrower.
Vector3 RoundExit(const Vector3& core, float coreRadius, float lowest, float highest, const Vector3& p,
                  float radius) {
  if (p.y < lowest - radius || p.y > highest + radius) return Vector3(0.0f);
  Vector3 away = Flat(p - core);
  const float distance = glm::length(away);
  const float reach = coreRadius + radius;
  if (distance >= reach) return Vector3(0.0f);
  if (distance < kTiny) return Vector3(0.0f, 0.0f, -reach);  // dead centre: towards the viewer's side
  return away * ((reach - distance) / distance);
}

}  // namespace

Vector3 SidewaysExit(const WorldShape& shape, const Vector3& p, float radius) {
  switch (shape.shape) {
    case ColliderShape::Box:
      return BoxExit(shape, p, radius);
    case ColliderShape::Sphere:
      return RoundExit(shape.center, shape.radius, shape.center.y - shape.radius, shape.center.y + shape.radius, p,
                       radius);
    case ColliderShape::Capsule: {
      // The core point at the walker's height (clamped to the segment) is what it walks around.
      const Vector3 a = shape.segmentA, b = shape.segmentB;
      const Vector3 ab = b - a;
      const float length = glm::dot(ab, ab);
      // length holds the squared length, which is what the projection has to be divided by. A core
      // without length uses a.
      const float t = length > kTiny ? glm::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
      const float lowest = std::fmin(a.y, b.y) - shape.radius;
      const float highest = std::fmax(a.y, b.y) + shape.radius;
      return RoundExit(a + ab * t, shape.radius, lowest, highest, p, radius);
    }
  }
  return Vector3(0.0f);
}

void PhysicsWorld::SolidShapes(std::uint32_t layerMask, std::vector<WorldShape>& shapes) const {
  shapes.clear();
  for (const Collider* collider : colliders_) {
    const int layer = collider->layer();
    // The layer's range is checked before the shift, because shifting by a negative count or by 32
    // and more is undefined.
    if (collider->isTrigger || layer < 0 || layer >= kLayerCount || !((layerMask >> layer) & 1u)) continue;
    shapes.push_back(collider->ComputeWorldShape());
  }
}

Vector3 PhysicsWorld::PushOutSideways(const Vector3& center, float radius, std::uint32_t layerMask) const {
  constexpr int kRounds = 3;  // corners and gaps between two solids settle within a few rounds
  Vector3 at = center;
  for (int round = 0; round < kRounds; ++round) {
    bool moved = false;
    for (const Collider* collider : colliders_) {
      if (collider->isTrigger) continue;
      const int layer = collider->layer();
      if (layer < 0 || layer >= kLayerCount || !((layerMask >> layer) & 1u)) continue;
      const WorldShape shape = collider->ComputeWorldShape();
      const Aabb& box = shape.bounds;
      // A cheap way past far colliders, in x and z only; the height is left to SidewaysExit. It
      // uses at, not center, since earlier exits may have moved the walker towards this one.
      if (at.x < box.min.x - radius || at.x > box.max.x + radius || at.z < box.min.z - radius ||
          at.z > box.max.z + radius) {
        continue;
      }
      const Vector3 exit = SidewaysExit(shape, at, radius);
      if (exit.x != 0.0f || exit.z != 0.0f) {
        at += exit;
        moved = true;
      }
    }
    // A round without a move means every collider was checked from this same spot, so another
    // would change nothing. If the rounds run out first, the walker may still touch something.
    if (!moved) break;
  }
  return at;
}

}  // namespace engine
