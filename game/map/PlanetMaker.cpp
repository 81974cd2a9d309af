/*
 * Sets up the planet's tile grid and works out which tiles a strike covers. AddPlanet creates the
 * components and maps, and InitializeGrid then builds the grid from them. For a strike,
 * SelectTarget stores the struck tile, and CalculateTargets spreads out from it through the
 * neighbours into targets.
 */
#include "game/map/PlanetMaker.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/map/PlanetTextures.hpp"

namespace game {

void PlanetMaker::InitializeGrid(bool showHexIndex) {
  hexa = engine::HexGrid::Find(engine(), gameObject().name());
  engine::HexGrid* grid = hexa.Get();
  if (!grid) {
    engine::Log::Error("No tile grid on an object named \"" + gameObject().name() + "\"");
    return;
  }
  // The maps are applied to built tiles, so this comes first; each map is optional.
  grid->Build();
  if (heightMap && waterMask) grid->ApplyHeightMap(*heightMap, *waterMask, true);
  if (colors) grid->ApplyColors(*colors);
  grid->SetRotationEnabled(false);
  grid->SetZoomEnabled(false);
  grid->SetHighlightEnabled(false);
  // Without this, initializing again would log every hovered tile twice.
  if (hoverToken_ != 0) grid->onTileHover.Remove(hoverToken_);
  hoverToken_ = 0;
  if (showHexIndex) {
    hoverToken_ = grid->onTileHover.Add([](int tile) { engine::Log::Info(std::to_string(tile)); });
  }
}

void PlanetMaker::SelectTarget(const engine::Vector3& strikePosition) {
  const engine::HexGrid* grid = hexa.Get();
  targetIndex = grid ? grid->TileAt(strikePosition) : -1;
}

void PlanetMaker::CalculateTargets(float radius, const engine::Vector3& strikePosition) {
  targets.clear();
  checkedIds.clear();
  // Without a struck tile there is no area (a missed planet must not reach the grid with -1).
  const engine::HexGrid* grid = hexa.Get();
  if (!grid || !grid->IsTile(targetIndex)) return;
  targets.push_back(targetIndex);
  checkedIds.insert(targetIndex);
  CheckNeighbours(strikePosition, targetIndex, radius);
}

// Calls itself for each tile it adds. A tile is marked before the call, so none is added twice and
// the recursion ends. Distance is measured from the strike position, not from the tile before.
void PlanetMaker::CheckNeighbours(const engine::Vector3& startPosition, std::int32_t forIndex, float radius) {
  const engine::HexGrid* grid = hexa.Get();
  if (!grid) return;
  for (const std::int32_t neighbour : grid->Neighbours(forIndex)) {
    if (checkedIds.count(neighbour) != 0) continue;
    // Out of range tiles stay unmarked: another tile of the area may measure them again.
    if (glm::distance(grid->ExtrudedPosition(neighbour), startPosition) > radius) continue;
    targets.push_back(neighbour);
    checkedIds.insert(neighbour);
    CheckNeighbours(startPosition, neighbour, radius);
  }
}

PlanetMaker& AddPlanet(engine::GameObject& object) {
  object.transform().SetLocalScale(engine::Vector3(kPlanetScale));
  auto* grid = object.AddComponent<engine::HexGrid>();
  grid->divisions = kPlanetDivisions;
  grid->extrusionHeight = kPlanetExtrusionHeight;

  PlanetTextureSettings settings;
  // Gives the generator the direction of the base tile, worked out on a sphere with the same
  // divisions as the grid.
  settings.homeDirection = engine::HexSphere(kPlanetDivisions).Centre(kPlanetBaseTile);
  auto textures = std::make_shared<PlanetTextures>(PlanetTextures::Generate(settings));

  auto* maker = object.AddComponent<PlanetMaker>();
  // The three pointers share ownership of the one textures object, which lives until the last of
  // them is gone.
  maker->heightMap = std::shared_ptr<const engine::SphereMap>(textures, &textures->heightMap);
  maker->waterMask = std::shared_ptr<const engine::SphereMap>(textures, &textures->waterMask);
  maker->colors = std::shared_ptr<const engine::SphereMap>(textures, &textures->colors);
  return *maker;
}

}  // namespace game
