#pragma once
// What a product item is and how much it raises a stack it is put on. Every item that moves through
// the lab carries one: raw materials and manufactured products alike.
#include "engine/core/Component.hpp"
#include "game/data/ProductType.hpp"

namespace game {

class Product final : public engine::Component {
 public:
  Product() = default;
  Product(ProductType type, float height) : height(height), type(type) {}

  float height = 0.3f;
  ProductType type = ProductType::NON;
};

}  // namespace game
