#pragma once
// The worker's stack: the carried products bottom first, the capacity and what the worker is doing.
#include <vector>

#include "engine/core/Object.hpp"
#include "game/data/ProductType.hpp"

namespace game {

class Product;

enum class CharacterProduceState {
  Idle = 0,   // empty hands, not working
  Carry = 1,  // carries at least one product
  Work = 2,   // busy at a deposit or a production place
};

class CharacterProductsData {
 public:
  CharacterProduceState state = CharacterProduceState::Idle;
  engine::PooledVector<engine::Ref<Product>> carriedProducts;  // bottom first
  int maxCarryAmount = 0;
  int currentCarryAmount = 0;

  bool HasEmptySlot() const { return static_cast<int>(carriedProducts.size()) < maxCarryAmount; }
  void Carry(Product* product);
  // Takes the lowest product whose kind is one of types; false and null when none is.
  bool TryDropProduct(const std::vector<ProductType>& types, Product*& product);
  // Takes the top product; false and null on an empty stack.
  bool TryDropLastProduct(Product*& product);

 private:
  void Remove(size_t index, Product*& product);
};

}  // namespace game
