#pragma once
// The map scene with the shipped designer data and a saved player, for the map's benchmarks and
// its picture tool. Nothing here touches the player's own profile.
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/MapAutoplay.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/map/GlobalMapGame.hpp"

namespace map_bench {

inline constexpr float kFrame = 1.0f / 60.0f;
// A city that a rocket of the saved player below reaches and takes.
inline constexpr int kTargetCity = 1517;

struct MapWorld {
  engine::Engine engine;
  engine::MemoryPreferenceStore* store = nullptr;
  game::content::MapAutoplay player{engine, kFrame};

  // Loads the designer data; false when it can't be used.
  bool Prepare() {
    store = &static_cast<engine::MemoryPreferenceStore&>(
        engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>()));
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    if (!game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) return false;
    const game::Config config = data->config;
    engine.Set<game::content::DesignerData>(std::move(data));
    engine.Add<engine::Input>();
    game::content::RegisterScenes(engine);
    // A player on a later launch with a loaded rocket.
    game::UserData user(*store, game::GlobalMapGame::kUserDataKey, config);
    user.rocketLaunchesAmount = 3;
    user.Save();
    game::RocketData rocket(*store, game::GlobalMapGame::kRocketDataKey);
    rocket.distance = 3.0f;
    rocket.radius = 2.0f;
    rocket.damage = 5.0f;
    rocket.Save();
    return true;
  }

  // Opens "World" and waits until the player can aim.
  bool OpenAndAim() {
    if (!engine.LoadSceneNow(game::content::kWorldScene)) return false;
    return player.StepUntil(
        [this] {
          const game::GlobalMapGame* game = player.Game();
          return game && game->gameStateMachine && game->gameStateMachine->activeState() &&
                 game->gameStateMachine->activeState()->name == game::GlobalMapGame::AimingState;
        },
        600);
  }

  game::GlobalMapGame* Game() const { return player.Game(); }
};

}  // namespace map_bench
