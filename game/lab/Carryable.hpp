#pragma once
// A product lying free on the ground: the worker picks it up by walking into it, and it shrinks
// away by itself when nobody does within its delay.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/lab/Product.hpp"

namespace game {

enum class CarryableState {
  NON = 0,
  DestroyTimer = 1,   // lying, counting down
  IsDestroyTime = 2,  // shrinking away; can no longer be picked up
};

class Carryable : public engine::Component {
 public:
  static constexpr float kDefaultAutoDestroyDelay = 6.0f;
  static constexpr float kVanishDuration = 0.2f;
  static constexpr float kPickUpJumpDuration = 0.25f;

  engine::Ref<Product> product;
  engine::Ref<engine::Rigidbody> rbProduct;
  // At least one is a trigger that meets the worker.
  engine::PooledVector<engine::Ref<engine::Collider>> collidersProduct;
  float autoDestroyDelay = kDefaultAutoDestroyDelay;
  CarryableState state = CarryableState::DestroyTimer;

  void OnTriggerEnter(engine::Collider& other) override;
  // Makes the product an ordinary item from now on: it neither falls, nor times out, nor detects
  // anything. Its body, its colliders and this component go.
  void MakeOrdinaryItem();

 protected:
  void Update(float deltaTime) override;
};

}  // namespace game
