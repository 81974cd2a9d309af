#pragma once

namespace game {

// The kinds of product; the numbers are what the configuration stores.
enum class ProductType {
  NON = 0,
  Oil = 1,
  Saltpeter = 2,
  RedOre = 3,
  Fuel = 50,
  Cannonball = 51,
  TNT = 52,
  Warhead = 53,
};

// Whether the number is one of the kinds above.
bool IsKnownProductType(int value);

}  // namespace game
