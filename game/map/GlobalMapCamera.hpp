#pragma once
// Marks the map's main camera.
#include "engine/core/Component.hpp"

namespace game {

class GlobalMapCamera : public engine::Component {};

}  // namespace game
