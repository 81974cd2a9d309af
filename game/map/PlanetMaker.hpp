#pragma once
// The planet of the global map: owns the tile grid, sets it up from its three maps, finds the tile
// under the strike and collects the tiles of the strike area.
//
// The planet of this game (AddPlanet sets it up):
//   - 13 divisions: 10·13² + 2 = 1,692 tiles, indices 0..1691 (the first base, tile 1554, is land);
//   - world scale 300: the tile centres lie on a sphere of radius 150 world units, neighbouring
//     centres about 14 units apart (a tile covers about 167 square units);
//   - a full extrusion raises a tile by 0.02 local units, 6 world units;
//   - so a fresh rocket's strike radius of 5 × 1 + 15 + 6 = 26 units takes about a dozen tiles
//     (7 to 20 wherever it lands), its range of 25 × 1 + 75 = 100 units (a straight line) spans an
//     arc of about 39° from the base, about a tenth of the globe; a range of 300 (the planet's
//     diameter, a rocket distance of 9) reaches all but the raised land right opposite the base,
//     and 325 (distance 10) every tile.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/hexgrid/SphereMap.hpp"
#include "engine/hexgrid/TileSet.hpp"
#include "game/data/ConfigRanges.hpp"

namespace game {

inline constexpr int kPlanetDivisions = 13;
inline constexpr float kPlanetScale = 300.0f;
inline constexpr float kPlanetExtrusionHeight = 0.02f;
inline constexpr int kPlanetBaseTile = 1554;
static_assert(10 * kPlanetDivisions * kPlanetDivisions + 2 == kPlanetTileCount, "the tile indices the designer files are checked against");

class PlanetMaker : public engine::Component {
 public:
  engine::Ref<engine::HexGrid> hexa;
  engine::Ref<engine::MeshRenderer> fog;  // the fog drawn over the planet (set by the scene)
  std::shared_ptr<const engine::SphereMap> heightMap;
  std::shared_ptr<const engine::SphereMap> waterMask;
  std::shared_ptr<const engine::SphereMap> colors;
  engine::TileSet checkedIds;  // visit stamps: a strike area allocates nothing once warm
  std::vector<std::int32_t> targets;
  std::int32_t targetIndex = -1;

  // Sets the grid up; of the map's configuration it reads showHexIndex.
  template <class Config>
  void Initialize(const Config& config) {
    InitializeGrid(static_cast<bool>(config.showHexIndex));
  }
  // Finds the grid on the object of the planet's name, builds it, applies the maps, turns rotation,
  // zoom and highlight off and, with showHexIndex, logs the index of every tile hovered.
  void InitializeGrid(bool showHexIndex);

  // targetIndex <- the tile under the world position, or -1.
  void SelectTarget(const engine::Vector3& strikePosition);
  // targets <- the struck tile, then every tile joined to it through tiles within radius of the
  // strike position, depth first in the grid's neighbour order.
  void CalculateTargets(float radius, const engine::Vector3& strikePosition);
  void CheckNeighbours(const engine::Vector3& startPosition, std::int32_t forIndex, float radius);

 private:
  engine::EventToken hoverToken_ = 0;
};

// Puts the game's planet on an object: the scale, a grid of the planet's size and a PlanetMaker
// with the generated maps. The grid is built by Initialize.
PlanetMaker& AddPlanet(engine::GameObject& object);

}  // namespace game
