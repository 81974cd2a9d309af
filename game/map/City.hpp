#pragma once
// A city on the planet: its buildings, its stats bubble and the money that bursts out when it is
// taken.
#include <memory>

#include "engine/core/Object.hpp"
#include "game/map/PlanetSite.hpp"

namespace game {

class City : public PlanetSite {
 public:
  engine::Ref<engine::GameObject> moneyEffect;  // shown when the city is taken

  void Construct(std::shared_ptr<CityStatsViewData> viewData) { ConstructBubble(std::move(viewData)); }
  // Shows the money effect and plays its particles.
  void ShowMoneyEffect();
};

}  // namespace game
