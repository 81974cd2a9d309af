#pragma once
// One page of the upgrade window: the parent of its group views, and the line that says what will
// show there, seen while the page holds no group.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class TabView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> container;
  engine::Ref<engine::GameObject> emptyMessage;

 protected:
  void LateUpdate(float) override;
};

}  // namespace game
