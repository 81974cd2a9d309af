#pragma once
// An input station: pulls products of the kinds it accepts off the stacks of the workers standing
// in its volume, one every 0.15 s into its lowest free active slot, and keeps them there until its
// owner spends them.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/ProductPlace.hpp"

namespace game {

class Character;

class ConsumePlace final : public engine::Component {
 public:
  static constexpr float kUnloadInterval = 0.15f;
  static constexpr float kSpendJumpDuration = 0.5f;

  std::vector<ProductType> consumeTypes;
  engine::Ref<TriggerEventsProvider> provider;
  float productJumpDuration = 0.4f;
  std::vector<engine::Ref<ProductPlace>> productPlacePoints;  // in priority order
  std::vector<engine::Ref<Character>> consumers;              // in order of registration
  float delay = 0.0f;
  bool hasEmptyPlace = false;
  int productsAmount = 0;
  int emptyPlacesAmount = 0;
  engine::Event<Product*> onProductConsume;

  void Construct() { CheckEmptyPlaces(); }
  void CheckEmptyPlaces();
  // Parks a product that arrives without a worker; false when no active slot is free.
  bool TryPlaceProduct(Product* product);
  void ConsumeProduct(Product* product, ProductPlace* place);
  // Throws the lowest held product to a world point, where it is destroyed.
  void SpendProduct(const engine::Vector3& consumePoint);
  bool Accepts(ProductType type) const;

  void OnActorEnter(engine::Collider& other);
  void OnActorExit(engine::Collider& other);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaTime) override;

 private:
  ProductPlace* FirstFreeActiveSlot() const;
};

}  // namespace game
