#pragma once
// A light body for things that lie free (thrown products): gravity, the world's ground plane,
// bounce and friction. It rests its object's colliders (those on it and its children; solid ones,
// or all of them when it has only triggers) on the ground. Bodies do not push each other or
// solid colliders. A kinematic body is moved only by its transform; physics leaves it alone.
// A body that has come to rest sleeps until it is pushed, given a velocity or lifted off the ground.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float bounciness = 0.3f;  // share of the falling speed kept when it hits the ground
  float friction = 0.6f;    // ground friction coefficient
  float drag = 0.0f;        // per second, against the velocity
  float angularDrag = 0.05f;

  const Vector3& velocity() const { return velocity_; }
  void SetVelocity(const Vector3& velocity);
  const Vector3& angularVelocity() const { return angularVelocity_; }  // radians per second
  void SetAngularVelocity(const Vector3& angularVelocity);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const { return sleeping_; }
  void WakeUp();
  bool IsGrounded() const { return grounded_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 pendingAcceleration_{0.0f};  // forces of this step
  bool sleeping_ = false;
  bool grounded_ = false;
  int restSteps_ = 0;
  // Where it fell asleep: while its pose stays, it stays asleep without a look at its colliders.
  Matrix4 restPose_{1.0f};
  // The colliders in the world on its object and on its active children, kept by the world.
  PooledVector<const Collider*> colliders_;
};

}  // namespace engine
