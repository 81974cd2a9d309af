/*
 * Turns a picture's name into its cell on the icon sheet by a search through a short fixed table.
 */
#include "game/ui/Icons.hpp"

#include <array>
#include <utility>

namespace game {

engine::ui::Sprite IconSprite(const std::string& name) {
  // Cells of the icon sheet (engine/render/IconSheet).
  static const std::array<std::pair<const char*, int>, 12> kIcons{{{"money", 0},
                                                                   {"coin", 1},
                                                                   {"oil", 2},
                                                                   {"fuel", 3},
                                                                   {"saltpeter", 4},
                                                                   {"tnt", 5},
                                                                   {"redore", 6},
                                                                   {"cannonball", 7},
                                                                   {"warhead", 8},
                                                                   {"tile", 12},
                                                                   {"lock", 13},
                                                                   {"character", 16}}};
  // The comparison is by content and exact, case included: "tile" gives cell 12, while "Tile"
  // matches none. The lock's 13 also stands in UIViewBuilder as kLockIcon, so both must change
  // together.
  for (const auto& [iconName, index] : kIcons) {
    if (name == iconName) return engine::ui::Sprite{index};
  }
  // Reached by unknown and empty names alike; the caller gets a default sprite, not an error.
  return engine::ui::Sprite{};
}

}  // namespace game
