/*
 * Stores new products in slots and gives them out to workers or to an automation arm. Enter and
 * exit events maintain the list of workers; once the delay has run out, the update offers the
 * first held product to the first listed worker with room. TryUseProduct draws on the same slots
 * but ignores and leaves alone the delay. The hasEmptyPlace flag is cached: an arrival recomputes
 * it, while giving a product away simply sets it.
 */
#include "game/lab/DistributePlace.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/Character.hpp"

namespace game {

namespace {
constexpr float kJumpHeight = 1.0f;
}  // namespace

void DistributePlace::OnEnable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->SubscribeEnter(this, &DistributePlace::OnActorEnter);
    volume->SubscribeStay(this, &DistributePlace::OnActorStay);
    volume->SubscribeExit(this, &DistributePlace::OnActorExit);
  }
}

void DistributePlace::OnDisable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->UnsubscribeEnter(this, &DistributePlace::OnActorEnter);
    volume->UnsubscribeStay(this, &DistributePlace::OnActorStay);
    volume->UnsubscribeExit(this, &DistributePlace::OnActorExit);
  }
}

void DistributePlace::CheckEmptyPlaces() {
  hasEmptyPlace =
      std::any_of(productPlacePoints.begin(), productPlacePoints.end(), [](const engine::Ref<ProductPlace>& s) {
        const ProductPlace* place = s.Get();
        return place && place->IsActive() && !place->HasProduct();
      });
}

void DistributePlace::OnActorEnter(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character) return;
  // With needCharacterStop, a worker that stands still as it comes in is not served; one that walks in is.
  if (needCharacterStop && character->currentMovementSpeed < Character::kDeadZone) return;
  // A worker refused here is not reconsidered while it stays in the volume, since the stay handler
  // does nothing; it needs a new enter event.
  if (character->State() == CharacterProduceState::Work) return;
  if (std::any_of(consumers.begin(), consumers.end(),
                  [character](const engine::Ref<Character>& c) { return c.Get() == character; })) {
    return;
  }
  consumers.emplace_back(character);
}

void DistributePlace::OnActorStay(engine::Collider&) {}

void DistributePlace::OnActorExit(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  if (!character) return;
  consumers.erase(std::remove_if(consumers.begin(), consumers.end(),
                                 [character](const engine::Ref<Character>& c) { return c.Get() == character; }),
                  consumers.end());
}

void DistributePlace::SpawnToEmptySpace(Product* product, const engine::Vector3& initPosition) {
  ProductPlace* free = nullptr;
  for (const auto& slot : productPlacePoints) {
    ProductPlace* place = slot.Get();
    if (place && !place->HasProduct()) {
      free = place;
      break;
    }
  }
  if (free && product) {
    // The slot is claimed before the product lands, so another arrival during the 0.5 s flight
    // picks a different slot.
    free->product = product;
    engine::Transform& item = product->transform();
    item.SetParent(&free->SpawnTransform(), true);
    // The world position is set after the parent, so the jump starts at initPosition and ends at
    // local zero, the slot's spawn point.
    item.SetPosition(initPosition);
    item.SetLocalRotation(engine::math::Identity());
    engine::TweenManager::Of(engine()).LocalJump(item, engine::Vector3(0.0f), kJumpHeight, 1, kArrivalJumpDuration);
  } else if (product) {
    // No slot for it: rather than leave it standing where its template put it, it goes.
    engine::Destroy(&product->gameObject());
  }
  CheckEmptyPlaces();
}

bool DistributePlace::TryUseProduct(Product*& product) {
  for (const auto& slot : productPlacePoints) {
    ProductPlace* place = slot.Get();
    if (!place || !place->HasProduct()) continue;
    product = place->product.Get();
    // Only the slot's reference is cleared. The product stays a child of the slot's spawn
    // transform and no tween is stopped, so moving it on is up to the caller.
    place->product.Reset();
    hasEmptyPlace = true;
    return true;
  }
  product = nullptr;
  return false;
}

bool DistributePlace::TryGetEmptyConsumer(Character*& consumer) const {
  for (const auto& c : consumers) {
    Character* character = c.Get();
    // Carry expects a free slot on the worker, so full workers are passed over. They stay
    // registered and are served once they have room again.
    if (character && character->HasEmptySlot()) {
      consumer = character;
      return true;
    }
  }
  consumer = nullptr;
  return false;
}

void DistributePlace::CarryProduct(ProductPlace* place) {
  Character* consumer = nullptr;
  // With every worker full this returns before the delay is set, so the search repeats each frame
  // and resumes as soon as someone has room.
  if (!place || !TryGetEmptyConsumer(consumer)) return;
  consumer->Carry(place->product.Get(), productJumpDuration);
  delay = cooldown;
  place->product.Reset();
  hasEmptyPlace = true;
}

void DistributePlace::Update(float deltaTime) {
  if (delay > 0.0f) {
    delay -= deltaTime;
    return;
  }
  if (consumers.empty()) return;
  for (const auto& slot : productPlacePoints) {
    ProductPlace* place = slot.Get();
    if (place && place->HasProduct()) {
      // Only the first held product is tried, even if nobody takes it: a worker's room does not
      // depend on the kind, so trying further slots would fail as well.
      CarryProduct(place);
      return;
    }
  }
}

}  // namespace game
