#pragma once
// An output station: holds what its production place made and hands it, one product per
// cooldown, onto the stacks of the workers standing in its volume.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/ProductPlace.hpp"

namespace game {

class Character;

class DistributePlace : public engine::Component {
 public:
  static constexpr float kArrivalJumpDuration = 0.5f;

  engine::Ref<TriggerEventsProvider> provider;
  bool needCharacterStop = false;
  float cooldown = 0.2f;
  float productJumpDuration = 0.25f;
  std::vector<engine::Ref<ProductPlace>> productPlacePoints;  // in priority order
  std::vector<engine::Ref<Character>> consumers;              // in order of registration
  float delay = 0.0f;
  bool hasEmptyPlace = false;

  void Construct() { CheckEmptyPlaces(); }
  void CheckEmptyPlaces();
  bool HasEmptyPlace() const { return hasEmptyPlace; }
  // Receives a new product from the production place, flying in from initPosition.
  void SpawnToEmptySpace(Product* product, const engine::Vector3& initPosition);
  // Hands one product to an automation arm; false and null when none is held.
  bool TryUseProduct(Product*& product);
  void CarryProduct(ProductPlace* place);
  bool TryGetEmptyConsumer(Character*& consumer) const;

  void OnActorEnter(engine::Collider& other);
  void OnActorStay(engine::Collider& other);
  void OnActorExit(engine::Collider& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;
};

}  // namespace game
