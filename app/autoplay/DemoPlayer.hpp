#pragma once
// Plays the engine's demo scene: walks the walker round a course of points with the joystick, taps
// the button now and then and turns the planet by a drag.
#include <memory>

#include "app/autoplay/Autoplay.hpp"

namespace app::autoplay {

std::unique_ptr<ScenePlayer> MakeDemoPlayer(const SceneView& view);

}  // namespace app::autoplay
