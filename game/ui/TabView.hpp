#pragma once
// One page of the upgrade window: the parent of its group views.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace game {

class TabView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> container;
};

}  // namespace game
