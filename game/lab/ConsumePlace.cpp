/*
 * Moves products from the workers' stacks into the station's slots and later throws them out to be
 * used up. Enter and exit events maintain the list of workers; the update asks them in order of
 * registration to drop one accepted product, and the drop action parks it in the slot chosen
 * beforehand. The update trusts the cached hasEmptyPlace, so a slot that is filled, emptied or
 * activated elsewhere needs a call to CheckEmptyPlaces before the station notices.
 */
#include "game/lab/ConsumePlace.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/Character.hpp"
#include "game/services/SoundService.hpp"

namespace game {

namespace {
constexpr float kJumpHeight = 1.0f;

bool IsRegistered(const std::vector<engine::Ref<Character>>& consumers, const Character* character) {
  return std::any_of(consumers.begin(), consumers.end(),
                     [character](const engine::Ref<Character>& c) { return c.Get() == character; });
}

void Unregister(std::vector<engine::Ref<Character>>& consumers, const Character* character) {
  consumers.erase(std::remove_if(consumers.begin(), consumers.end(),
                                 [character](const engine::Ref<Character>& c) { return c.Get() == character; }),
                  consumers.end());
}
}  // namespace

void ConsumePlace::OnEnable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->SubscribeEnter(this, &ConsumePlace::OnActorEnter);
    volume->SubscribeExit(this, &ConsumePlace::OnActorExit);
  }
}

void ConsumePlace::OnDisable() {
  if (TriggerEventsProvider* volume = provider.Get()) {
    volume->UnsubscribeEnter(this, &ConsumePlace::OnActorEnter);
    volume->UnsubscribeExit(this, &ConsumePlace::OnActorExit);
  }
}

void ConsumePlace::CheckEmptyPlaces() {
  hasEmptyPlace = false;
  productsAmount = 0;
  emptyPlacesAmount = 0;
  for (const auto& slot : productPlacePoints) {
    const ProductPlace* place = slot.Get();
    // An inactive slot counts neither as held nor as empty: of four slots with one inactive and
    // one filled, productsAmount becomes 1 and emptyPlacesAmount 2.
    if (!place || !place->IsActive()) continue;
    if (place->HasProduct()) {
      ++productsAmount;
    } else {
      hasEmptyPlace = true;
      ++emptyPlacesAmount;
    }
  }
}

bool ConsumePlace::Accepts(ProductType type) const {
  return std::find(consumeTypes.begin(), consumeTypes.end(), type) != consumeTypes.end();
}

ProductPlace* ConsumePlace::FirstFreeActiveSlot() const {
  for (const auto& slot : productPlacePoints) {
    ProductPlace* place = slot.Get();
    if (place && place->IsActive() && !place->HasProduct()) return place;
  }
  return nullptr;
}

void ConsumePlace::OnActorEnter(engine::Collider& other) {
  Character* character = other.gameObject().GetComponent<Character>();
  // A worker in the Work state is turned away, and as no stay event is subscribed it has to leave
  // and come in again to be served.
  if (!character || !character->CanCarry() || IsRegistered(consumers, character)) return;
  consumers.emplace_back(character);
}

void ConsumePlace::OnActorExit(engine::Collider& other) {
  if (Character* character = other.gameObject().GetComponent<Character>()) Unregister(consumers, character);
}

void ConsumePlace::Update(float deltaTime) {
  // The frame that uses up the delay serves nobody, and its overshoot is not carried over: at 0.1
  // s per frame, 0.15 falls to 0.05, then to -0.05, and the third frame serves.
  if (delay > 0.0f) {
    delay -= deltaTime;
    return;
  }
  if (!hasEmptyPlace || consumers.empty()) return;
  ProductPlace* slot = FirstFreeActiveSlot();
  if (!slot) return;
  for (const auto& consumer : consumers) {
    Character* character = consumer.Get();
    // The slot is known to be free before a worker is asked, so no product leaves a stack without
    // a destination. A worker with nothing suitable returns false and the next is tried; the first
    // success ends the round for all of them.
    if (character && character->Drop(consumeTypes, [this, slot](Product* p) { ConsumeProduct(p, slot); })) {
      delay = kUnloadInterval;
      return;
    }
  }
}

void ConsumePlace::ConsumeProduct(Product* product, ProductPlace* place) {
  if (!product || !place) return;
  engine::Transform& item = product->transform();
  // Reparenting comes first because the jump and the turn below end at local zero, which has to
  // mean the slot's spawn point.
  item.SetParent(&place->SpawnTransform(), true);
  auto& tweens = engine::TweenManager::Of(engine());
  tweens.Kill(item);  // a jump onto the stack may still be on its way
  tweens.LocalJump(item, engine::Vector3(0.0f), kJumpHeight, 1, productJumpDuration);
  tweens.LocalRotationTo(item, engine::math::Identity(), productJumpDuration);
  place->product = product;
  PlaySound(engine(), SoundCue::Unload, transform().position());
  // The counts are refreshed before the event, so its listeners read values that include this
  // product.
  CheckEmptyPlaces();
  onProductConsume.Invoke(product);
}

bool ConsumePlace::TryPlaceProduct(Product* product) {
  ProductPlace* slot = FirstFreeActiveSlot();
  if (!slot || !product) return false;
  ConsumeProduct(product, slot);
  return true;
}

void ConsumePlace::SpendProduct(const engine::Vector3& consumePoint) {
  for (const auto& slot : productPlacePoints) {
    ProductPlace* place = slot.Get();
    if (!place || !place->IsActive() || !place->HasProduct()) continue;
    Product* product = place->product.Get();
    auto& tweens = engine::TweenManager::Of(engine());
    tweens.Kill(product->transform());
    tweens.Jump(product->transform(), consumePoint, kJumpHeight, 1, kSpendJumpDuration);
    // Destruction is delayed by the length of the jump, while the slot is released at once and can
    // take a new product with the old one still in the air.
    engine::Destroy(&product->gameObject(), kSpendJumpDuration);
    place->product.Reset();
    CheckEmptyPlaces();
    return;
  }
}

}  // namespace game
