/*
 * Lets a product on the ground either time out in Update or pass to a character in OnTriggerEnter.
 * Once shrinking starts, the state bars a pick-up; once picked up, the disabled component bars a
 * second one.
 */
#include "game/lab/Carryable.hpp"

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/Character.hpp"

namespace game {

void Carryable::Update(float deltaTime) {
  if (state != CarryableState::DestroyTimer) return;
  autoDestroyDelay -= deltaTime;
  if (autoDestroyDelay > 0.0f) return;
  state = CarryableState::IsDestroyTime;
  engine::TweenManager::Of(engine()).ScaleTo(transform(), 0.0f, kVanishDuration).SetEase(engine::Ease::InBack);
  // Waits exactly as long as the shrinking tween, so the object goes when its scale reaches 0.
  engine::Destroy(&gameObject(), kVanishDuration);
}

void Carryable::OnTriggerEnter(engine::Collider& other) {
  if (state == CarryableState::IsDestroyTime || !enabled()) return;
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character || !character->CanCarry() || !character->HasEmptySlot()) return;
  Product* item = product ? product.Get() : GetComponent<Product>();
  if (!item) return;
  MakeOrdinaryItem();
  character->Carry(item, kPickUpJumpDuration);
}

void Carryable::MakeOrdinaryItem() {
  if (engine::Rigidbody* body = rbProduct.Get()) {
    // Disabled as well as destroyed, so it stops acting at once even if the destruction takes
    // effect later.
    body->SetEnabled(false);
    engine::Destroy(body);
  }
  for (const auto& collider : collidersProduct) {
    if (engine::Collider* c = collider.Get()) {
      c->SetEnabled(false);
      engine::Destroy(c);
    }
  }
  SetEnabled(false);
  engine::Destroy(this);
}

}  // namespace game
