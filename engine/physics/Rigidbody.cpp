/*
 * Joins the engine's physics world when enabled and leaves it when disabled or destroyed. Pushes
 * change the velocity at once or gather in pendingAcceleration_, and each one wakes the body.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(engine()).AddBody(this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
  angularVelocity_ = angularVelocity;
  WakeUp();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // A mass of zero or less gives an inverse of 0, so Force and Impulse then add nothing, while
  // Acceleration and VelocityChange never look at mass.
  const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force * inverseMass;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity_ += force * inverseMass;
      break;
    case ForceMode::VelocityChange:
      velocity_ += force;
      break;
  }
  WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  restSteps_ = 0;
}

}  // namespace engine
