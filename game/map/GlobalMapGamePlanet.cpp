// The cities and laboratories on the planet and their stats bubbles.
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/map/GlobalMapGame.hpp"

namespace game {

namespace {

// Whether a stored site can stand on the map: a tile of the planet with a configuration entry,
// not yet placed. Otherwise a log line says why it is left out.
template <class ConfigEntry, class Sites>
bool CanPlace(const engine::HexGrid& grid, int id, const ConfigEntry* config, const Sites& placed, const char* kind) {
  // The first problem found is the one logged. The order matters: the health check reads config,
  // so the null check has to come before it.
  const char* problem = nullptr;
  if (!grid.IsTile(id)) {
    problem = "the planet has no such tile";
  } else if (!config) {
    problem = "it has no configuration entry";
  } else if (placed.count(id) != 0) {
    // Of two records for the same tile, the earlier one in the list keeps it.
    problem = "another one stands there";
  } else if (config->hp <= 0) {
    // FillBubble divides by this value.
    problem = "its configured health is not positive";
  }
  if (!problem) return true;
  engine::Log::Warning(std::string("the ") + kind + " on tile " + std::to_string(id) + " is left out: " + problem);
  return false;
}

// A taken site shows neither reward nor health, but the values are still written. The progress is
// a float division: 30 of 40 gives 0.75, where whole numbers would give 0.
void FillBubble(CityStatsViewData& bubble, bool isOccupated, int hp, int maxHp, int reward) {
  bubble.showReward.Value(!isOccupated);
  bubble.reward.Value(reward);
  bubble.showHealth.Value(!isOccupated);
  bubble.healthValue.Value(HealthValue{hp, maxHp});
  bubble.healthProgressValue.Value(static_cast<float>(hp) / static_cast<float>(maxHp));
}

// Builds one of the templates at random. The result is null if there are no templates, if nothing
// was created or if the object lacks the wanted component.
template <class Site>
Site* CreateSite(engine::Engine& engine, const std::vector<std::string>& templates) {
  if (templates.empty()) return nullptr;
  const int pick = engine.random().Range(0, static_cast<int>(templates.size()));
  engine::GameObject* object = engine.Instantiate(templates[static_cast<size_t>(pick)]);
  Site* site = object ? object->GetComponent<Site>() : nullptr;
  // Without its component nobody would hold the object, so it is removed instead of being left in
  // the scene.
  if (object && !site) engine::Destroy(object);
  return site;
}

// Stands the site on its tile, upright on the planet, and lets it turn with the planet.
void StandOnTile(const GlobalMapGame& game, engine::Transform& site, const engine::HexGrid& grid, int tile) {
  const engine::Vector3 position = grid.ExtrudedPosition(tile);
  site.SetPosition(position);
  // The smallest turn that sets the site upright; the heading it was created with is otherwise
  // kept.
  site.SetRotation(engine::math::FromToRotation(site.up(), game.UpAt(position)) * site.rotation());
  if (game.planet) site.SetParent(&game.planet->transform(), true);
}

// Turns each bubble to the camera's up axis before showing it. Without a camera the bubbles are
// still shown, in the rotation they have.
template <class Sites>
void ShowBubbles(Sites& sites, const engine::Camera* camera) {
  for (auto& [tile, site] : sites) {
    if (!site) continue;
    if (camera) site->TurnBubbleUp(camera->transform().up());
    site->SetActiveBubble(true);
  }
}

template <class Sites>
void SetBubbles(Sites& sites, bool value) {
  for (auto& [tile, site] : sites) {
    if (site) site->SetActiveBubble(value);
  }
}

}  // namespace

// Fills the map of placed cities from the stored records. The present health comes from the
// record, the full health and the reward from the configuration.
void GlobalMapGame::InitCities() {
  cities.clear();
  engine::HexGrid* grid = Grid();
  if (!grid) return;
  for (const CityData& data : gameStorage->citiesData) {
    const CityConfig* config = globalGameConfig.CityConfigFor(data.id);
    if (!CanPlace(*grid, data.id, config, cities, "city")) continue;
    City* city = CreateSite<City>(engine(), citiesPrefabs);
    if (!city) {
      engine::Log::Error("no city template to build");
      // Ends the whole loop; cities placed before this stay.
      break;
    }
    // The view data has to be in place before FillBubble writes to it.
    city->Construct(std::make_shared<CityStatsViewData>());
    cities[data.id] = city;
    FillBubble(*city->statsViewData, data.isOccupated, data.hp, config->hp, config->reward);
    StandOnTile(*this, city->transform(), *grid, data.id);
  }
  engine::Ref<GlobalMapGame> self(this);
  // Dragging changes how the planet stands to the camera, so the bubbles are turned upright when
  // it ends.
  grid->onDragEnd.Add([self] {
    if (self) self->RotateCityStatsWidgets();
  });
}

void GlobalMapGame::InitLaboratories() {
  laboratories.clear();
  engine::HexGrid* grid = Grid();
  if (!grid) return;
  const int base = BaseTile();
  // Taken by reference to the stored record, not as a copy: the select button keeps a pointer to
  // it and marks it as selected later. The records must therefore stay where they are while the
  // button can be pressed.
  for (LaboratoryData& data : gameStorage->laboratoriesData) {
    if (data.id == base) continue;  // the player's own base: no object of its own
    const LaboratoryConfig* config = globalGameConfig.LaboratoryConfigFor(data.id);
    if (!CanPlace(*grid, data.id, config, laboratories, "laboratory")) continue;
    Laboratory* lab = CreateSite<Laboratory>(engine(), laboratoryPrefabs);
    if (!lab) {
      engine::Log::Error("no laboratory template to build");
      break;
    }
    // Has to come before ShowSelectButton, because Construct hides the button.
    lab->Construct(std::make_shared<CityStatsViewData>(), userData);
    laboratories[data.id] = lab;
    if (data.isOccupated) {
      // A taken laboratory that is already selected gets the taken look but no button.
      if (!data.isSelected) lab->ShowSelectButton(*config, data, gameStorage);
      lab->ShowTakenLook();
    }
    FillBubble(*lab->statsViewData, data.isOccupated, data.hp, config->hp, config->reward);
    StandOnTile(*this, lab->transform(), *grid, data.id);
  }
  engine::Ref<GlobalMapGame> self(this);
  grid->onDragEnd.Add([self] {
    if (self) self->RotateLabsStatsWidgets();
  });
}

// Answers from the stored records, not from the placed objects, so a record counts even if its
// site was left out of the map. A tile with neither city nor laboratory gives false. Strike asks
// this after the attack, when a site that has just fallen no longer counts.
bool GlobalMapGame::CheckHasNotOccupatedCity(int index) const {
  if (const CityData* city = gameStorage->CityDataForId(index)) return !city->isOccupated;
  if (const LaboratoryData* lab = gameStorage->LaboratoryDataForId(index)) return !lab->isOccupated;
  return false;
}

// Used when a drag ends and when the camera has reached its watching point; it both turns and
// shows the bubbles, while the SetActive methods leave their rotation alone.
void GlobalMapGame::RotateCityStatsWidgets() { ShowBubbles(cities, camera.Get()); }
void GlobalMapGame::RotateLabsStatsWidgets() { ShowBubbles(laboratories, camera.Get()); }
void GlobalMapGame::SetActiveCityStatsWidgets(bool value) { SetBubbles(cities, value); }
void GlobalMapGame::SetActiveLabsStatsWidgets(bool value) { SetBubbles(laboratories, value); }

}  // namespace game
