#pragma once
// The real map scene "World" with the shipped designer data, a player saved in a memory store,
// the ads manager over a hand-driven ad network, analytics that keep their events, and input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/MapAutoplay.hpp"
#include "game/content/Scenes.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "tests/game/services/FakeAdNetwork.hpp"
#include "tests/game/services/RecordingAnalytics.hpp"
#include "tests/support/TestSupport.hpp"

namespace game_map_tests {

using engine::Vector3;
using game::GlobalMapGame;

// The game's planet as the map builds it, built once, to pick tiles from.
inline const engine::HexGrid& GamePlanet() {
  static engine::Engine world;
  static const engine::HexGrid* grid = [] {
    game::PlanetMaker& planet = game::AddPlanet(*world.CreateObject("Planet"));
    planet.InitializeGrid(false);
    return planet.hexa.Get();
  }();
  return *grid;
}
inline float DistanceFromBase(int tile) {
  return glm::distance(GamePlanet().ExtrudedPosition(tile), GamePlanet().ExtrudedPosition(game::kPlanetBaseTile));
}
// The nearest tile of that kind at least minDistance from the first base.
inline int TileNearBase(bool water, float minDistance) {
  int best = -1;
  for (int t = 0; t < GamePlanet().TileCount(); ++t) {
    if (GamePlanet().IsWater(t) != water || DistanceFromBase(t) < minDistance) continue;
    if (best < 0 || DistanceFromBase(t) < DistanceFromBase(best)) best = t;
  }
  return best;
}

class MapFixture : public ::testing::Test {
 protected:
  MapFixture()
      : store(static_cast<engine::MemoryPreferenceStore&>(
            engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>()))),
        analytics(static_cast<testing_support::RecordingAnalytics&>(
            engine.Set<engine::services::Analytics>(std::make_unique<testing_support::RecordingAnalytics>()))),
        ads(static_cast<testing_support::FakeAdNetwork&>(
            engine.Set<engine::services::AdNetwork>(std::make_unique<testing_support::FakeAdNetwork>(engine)))),
        input(engine.Add<engine::Input>()),
        player(engine, testing_support::kFrame) {
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    EXPECT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    designerData = &engine.Set<game::content::DesignerData>(std::move(data));
    game::content::RegisterScenes(engine);
    max = engine.CreateObject("Max")->AddComponent<game::Max>();
    ads.FinishInitialization();
    testing_support::Step(engine, 1);
    max->adsCooldawn = 0.0f;
  }

  game::GlobalGameConfig& MapConfig() { return designerData->globalGameConfig; }

  // The player as the lab left them: launches counted so far and the rocket's parameters.
  void SavePlayer(int launches, float distance = 1.0f, float radius = 1.0f, float damage = 1.0f,
                  std::vector<int> playerTiles = {}, int softMoney = 100) {
    game::UserData user(store, GlobalMapGame::kUserDataKey, designerData->config);
    user.rocketLaunchesAmount = launches;
    user.softMoney = softMoney;
    user.Save();
    game::RocketData rocket(store, GlobalMapGame::kRocketDataKey);
    rocket.distance = distance;
    rocket.radius = radius;
    rocket.damage = damage;
    rocket.playerTiles = std::move(playerTiles);
    rocket.Save();
  }
  // A strike that takes only the struck tile.
  void StrikeOnlyTheStruckTile() {
    MapConfig().radiusFactor = 0.0f;
    MapConfig().minimumRadius = 0.0f;
    MapConfig().additionalRadius = 0.0f;
  }

  void Open() {
    ASSERT_TRUE(engine.LoadSceneNow(game::content::kWorldScene));
    testing_support::Step(engine, 1);
    game = player.Game();
    ASSERT_NE(game, nullptr);
  }
  std::string State() const {
    const auto* state = game && game->gameStateMachine ? game->gameStateMachine->activeState() : nullptr;
    return state ? state->name : "";
  }
  bool StepUntilState(const char* state, int maxFrames = 900) {
    return player.StepUntil([&] { return State() == state; }, maxFrames);
  }
  engine::HexGrid& Grid() const { return *game->planet->hexa; }
  game::GlobalMapGameScreenViewData& View() const { return *game->uiService->globalMapGameScreenViewData; }

  // Opens the map, waits for aiming and turns the tile under the aim at once.
  void AimAt(int tile) {
    if (!game) Open();
    ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
    Grid().FlyTo(tile, 0.0f);
    testing_support::Step(engine, 1);
    ASSERT_EQ(player.AimedTile(), tile);
  }
  // Aims at the tile, attacks and waits for the results.
  void StrikeAt(int tile) {
    AimAt(tile);
    ASSERT_EQ(State(), GlobalMapGame::AimingState) << "tile " << tile << " is out of range";
    game->Attack();
    ASSERT_EQ(State(), GlobalMapGame::RocketGoToTargetState);
    ASSERT_TRUE(StepUntilState(GlobalMapGame::TargetReachedState));
    struckAt = engine.time().time;
    ASSERT_TRUE(StepUntilState(GlobalMapGame::ShowResultState));
    resultsAt = engine.time().time;
  }
  double struckAt = 0.0, resultsAt = 0.0;

  size_t EventIndex(const std::string& name) const {
    for (size_t i = 0; i < analytics.events.size(); ++i) {
      if (analytics.events[i].find("\"event\":\"" + name + "\"") != std::string::npos) return i;
    }
    return analytics.events.size();
  }

  engine::LogCapture log;
  engine::Engine engine;
  engine::MemoryPreferenceStore& store;
  testing_support::RecordingAnalytics& analytics;
  testing_support::FakeAdNetwork& ads;
  engine::Input& input;
  game::content::MapAutoplay player;
  game::content::DesignerData* designerData = nullptr;
  game::Max* max = nullptr;
  GlobalMapGame* game = nullptr;
};

}  // namespace game_map_tests
