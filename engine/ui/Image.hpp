#pragma once
// A rectangle filled with a picture of the icon sheet, or with a plain colour, times a tint.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {

// A picture of the game's icon sheet, by index; none draws a plain rectangle.
struct Sprite {
  int index = -1;
  bool IsNone() const { return index < 0; }
  bool operator==(const Sprite& other) const { return index == other.index; }
  bool operator!=(const Sprite& other) const { return index != other.index; }
};

class Image final : public Component {
 public:
  Sprite sprite;
  Color color{1.0f};
  bool raycastTarget = true;  // takes taps (and so keeps them from what lies below)
  // Plain-colour rectangles: rounded corners of this radius (canvas units) and a soft drop shadow.
  float cornerRadius = 0.0f;
  bool shadow = false;
};

}  // namespace engine::ui
