/*
 * Keeps the worker's stack as a vector ordered from bottom to top and derives the carried count
 * from its size after each change. Adding a product sets the state to Carry. Both ways of dropping
 * share one removal step, which returns the state to Idle once nothing is left.
 */
#include "game/lab/CharacterProductsData.hpp"

#include <algorithm>

#include "game/lab/Product.hpp"

namespace game {

void CharacterProductsData::Carry(Product* product) {
  carriedProducts.emplace_back(product);
  state = CharacterProduceState::Carry;
  currentCarryAmount = static_cast<int>(carriedProducts.size());
}

bool CharacterProductsData::TryDropProduct(const std::vector<ProductType>& types, Product*& product) {
  for (size_t i = 0; i < carriedProducts.size(); ++i) {
    Product* candidate = carriedProducts[i].Get();
    if (candidate && std::find(types.begin(), types.end(), candidate->type) != types.end()) {
      Remove(i, product);
      return true;
    }
  }
  product = nullptr;
  return false;
}

bool CharacterProductsData::TryDropLastProduct(Product*& product) {
  if (carriedProducts.empty()) {
    product = nullptr;
    return false;
  }
  Remove(carriedProducts.size() - 1, product);
  return true;
}

// Erasing moves the products above down by one: with three carried, removing index 0 leaves the
// old 1 and 2 at 0 and 1 and a count of 2.
void CharacterProductsData::Remove(size_t index, Product*& product) {
  product = carriedProducts[index].Get();
  carriedProducts.erase(carriedProducts.begin() + static_cast<std::ptrdiff_t>(index));
  currentCarryAmount = static_cast<int>(carriedProducts.size());
  state = carriedProducts.empty() ? CharacterProduceState::Idle : CharacterProduceState::Carry;
}

}  // namespace game
