#pragma once
// Plays a lab: buys the lots in their order, mines what the buildings and the rocket need, picks
// the products up, feeds the buildings, takes their outputs, loads the silo, buys upgrades it can
// afford and launches once the rocket is full (or loaded and nothing better is left to do).
#include <memory>

#include "app/autoplay/Autoplay.hpp"

namespace app::autoplay {

std::unique_ptr<ScenePlayer> MakeLabPlayer(const SceneView& view, const BotTraits& traits = BotTraits());

}  // namespace app::autoplay
