/*
 * Keeps a collision volume in step with the physics world and turns its local sizes into world
 * shapes. Enabling joins the world, disabling or destruction leaves it, and world_ tells whether
 * there is anything to leave. The world shape is computed afresh on each request, as none is
 * stored here.
 */
#include "engine/physics/Collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {
// Only the order of serials matters (contacts are sorted by it), so one counter serves every engine.
std::uint64_t NextSerial() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

Collider::Collider(ColliderShape shape, bool isTrigger) : shape(shape), isTrigger(isTrigger), serial_(NextSerial()) {}

Collider::~Collider() {
  if (world_) world_->RemoveCollider(this);
}

int Collider::layer() const { return gameObject().layer; }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { PhysicsWorld::Of(engine()).AddCollider(this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this);
}

WorldShape Collider::ComputeWorldShape() const {
  const Transform& t = transform();
  // A mirrored object has negative scale; sizes need its magnitude.
  const Vector3 scale = glm::abs(t.lossyScale());
  WorldShape s;
  s.shape = shape;
  s.center = t.TransformPoint(center);
  switch (shape) {
    case ColliderShape::Sphere:
      s.radius = radius * std::max(scale.x, std::max(scale.y, scale.z));
      break;
    case ColliderShape::Box:
      s.rotation = t.rotation();
      s.halfExtents = 0.5f * size * scale;
      break;
    case ColliderShape::Capsule: {
      const int axis = static_cast<int>(direction);
      const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
      s.radius = radius * std::max(scale[o1], scale[o2]);
      Vector3 local(0.0f);
      local[axis] = 1.0f;
      const Vector3 dir = t.rotation() * local;
      // Height includes the round caps, so the core is what remains: height 2 and radius 0.5 at
      // scale 1 give 0.5 each way. A capsule no taller than its caps shrinks to a sphere.
      const float halfCore = std::max(0.0f, 0.5f * height * scale[axis] - s.radius);
      s.segmentA = s.center - dir * halfCore;
      s.segmentB = s.center + dir * halfCore;
      break;
    }
  }
  s.UpdateBounds();
  return s;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const { return engine::ClosestPoint(ComputeWorldShape(), point); }

}  // namespace engine
