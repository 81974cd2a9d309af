#pragma once
// The place upgrader's notification that a production place's level was raised. Production places
// subscribe when they are constructed and compare the id with their own; the upgrader raises it
// after it has raised the level in the player's data.
#include <string>

#include "engine/core/Event.hpp"

namespace game {

// Which level of a production place was raised.
enum class ParameterForUpgrade {
  Speed = 0,   // the duration per product
  Places = 1,  // the number of open product slots
};

class PlaceUpgrader {
 public:
  // Subscribers in order of subscription, with the place's configuration id.
  engine::Event<const std::string&, ParameterForUpgrade> onPlaceUpgrade;

  // Drops every subscriber at once (the lab does it when its scene closes).
  void Dispose() { onPlaceUpgrade.Clear(); }
};

}  // namespace game
