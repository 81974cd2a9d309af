#pragma once
// A collision volume of its object: a sphere, a box or a capsule, placed by `center` in the
// object's local space and sized by its own values times the object's scale. A trigger reports
// contacts and blocks nothing; a solid one rests bodies on the ground and is hit by raycasts.
//
// The collider's layer is its object's `layer`; PhysicsWorld decides which layers meet.
//
// A collider takes part in the physics world while it is enabled on an active object. Disabling
// it or deactivating its object takes it out at once, destroying either when the destruction takes
// effect at the end of the frame: every trigger contact it had ends right then with an exit. The exit goes to the other side; this collider's own object
// hears it too only when it stays active and is not being destroyed (disabling only the collider
// component). Enabled again, it enters anew in the next fixed step.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/physics/Shapes.hpp"

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class CapsuleAxis { X, Y, Z };

class Collider : public Component {
 public:
  explicit Collider(ColliderShape shape = ColliderShape::Box, bool isTrigger = false);
  ~Collider() override;

  ColliderShape shape;
  bool isTrigger;
  Vector3 center{0.0f};
  Vector3 size{1.0f};    // box: full size on each local axis
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: end to end, caps included
  CapsuleAxis direction = CapsuleAxis::Y;

  int layer() const;
  // The body that moves this collider: on its object or on an ancestor.
  Rigidbody* attachedRigidbody() const;
  // This collider in world space as it stands now.
  WorldShape ComputeWorldShape() const;
  // The nearest point of the collider to a world point (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  bool IsInWorld() const { return world_ != nullptr; }
  // Creation order; contacts are reported in this order.
  std::uint64_t serial() const { return serial_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::uint64_t serial_;
  size_t slot_ = 0;  // index in the world's list
};

}  // namespace engine
