#pragma once
// Plays the map "World": turns the planet until the aim is on the most rewarding city or
// laboratory in range, attacks, takes the doubled reward every other strike, continues, and
// selects a laboratory it took when the map offers it.
#include <memory>

#include "app/autoplay/Autoplay.hpp"

namespace app::autoplay {

std::unique_ptr<ScenePlayer> MakeWorldPlayer(const SceneView& view);

}  // namespace app::autoplay
