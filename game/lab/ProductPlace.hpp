#pragma once
// One product slot of a station. It is in use exactly while its own object is active; the
// station's owner switches slots on and off, the stations only read the flag.
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/lab/Product.hpp"

namespace game {

class ProductPlace : public engine::Component {
 public:
  engine::Ref<engine::Transform> spawnPoint;
  // Empty also once the product's object has been destroyed.
  engine::Ref<Product> product;

  bool IsActive() const { return gameObject().activeSelf(); }
  bool HasProduct() const { return static_cast<bool>(product); }
  engine::Transform& SpawnTransform() const { return spawnPoint ? *spawnPoint.Get() : transform(); }
};

}  // namespace game
