#pragma once
// How wide each picture of the icon sheet really is inside its square cell, so that rich text can
// give an inline picture the room its drawing takes: the pen moves past the drawing, not past the
// cell (a wide bank note and a narrow drop then both stand a small gap before the next digit).
namespace engine::ui {

// The drawing's left and right edges as fractions of its cell's width.
struct SpriteShape {
  float left = 0.0f;
  float right = 1.0f;
  float width() const { return right - left; }
};

class SpriteMetrics {
 public:
  virtual ~SpriteMetrics() = default;
  virtual SpriteShape Shape(int index) const = 0;
};

// Every picture fills its cell: the stand-in when nobody measured the sheet, and handy in tests.
class SquareSpriteMetrics : public SpriteMetrics {
 public:
  SpriteShape Shape(int) const override { return SpriteShape{}; }
};

// An inline picture: its cell is one em square at the current size; the pen stands kSpriteLead em
// before the drawing's left edge and moves kSpriteTrail em past its right edge. The trail is wider
// than the negative spaces that usually follow a picture in the game's texts (0.3 to 0.5 em), so
// "icon, small gap, number" still reads with them.
inline constexpr float kSpriteLead = 0.06f;
inline constexpr float kSpriteTrail = 0.55f;

}  // namespace engine::ui
