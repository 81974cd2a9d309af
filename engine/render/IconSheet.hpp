#pragma once
// The game's icon sheet, painted in code into one texture: pictures addressed by index as rich
// text's <sprite index=N> and UI images do. 0 soft money, 1 coin, 2 oil, 3 fuel, 4 saltpeter,
// 5 TNT, 6 red ore, 7 cannonball, 8 warhead, 9 a speaker, 10 a music note, 11 a slash (over a
// switched-off icon), 12 a tile, 13 a padlock, 14 the opening wipe's rocket-shaped hole in a white cell,
// 15 a target mark (white, to be tinted), 16 the worker; the other cells are empty.
#include <memory>

#include "engine/render/Image.hpp"
#include "engine/ui/SpriteMetrics.hpp"

namespace engine::render {

class IconSheet {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 5;
  static constexpr int kCell = 96;  // pixels

  static Image Paint();
  // How wide each picture is drawn inside its cell, measured on the painted sheet (for rich text);
  // the sheet is painted when the first width is asked.
  static std::unique_ptr<ui::SpriteMetrics> MeasureShapes();
  // The picture's texture rectangle (uv rows from the top); false for an index off the sheet.
  static bool UvRect(int index, Vector2& uvMin, Vector2& uvMax);
};

}  // namespace engine::render
