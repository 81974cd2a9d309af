#pragma once
// Icon sheet pictures by the names the designer data uses ("oil", "fuel", "rocket"...).
#include <string>

#include "engine/ui/Image.hpp"

namespace game {

// The picture of that name; none for a name the sheet does not hold.
engine::ui::Sprite IconSprite(const std::string& name);

}  // namespace game
