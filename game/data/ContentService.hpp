#pragma once
// The lab's map from product kinds to the templates spawned for them.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/data/ProductType.hpp"

namespace game {

struct ProductContentItem {
  ProductType type = ProductType::NON;
  std::string prefab;  // template name
};

class ContentService : public engine::Component {
 public:
  // First item of that kind, walking from index 0, or null.
  const ProductContentItem* ContentFor(ProductType type) const;

  std::vector<ProductContentItem> products;
  std::string moneyPrefab;  // the coin that flies when money is paid
};

}  // namespace game
