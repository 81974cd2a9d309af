#pragma once
// A profile in which every lot of a lab is bought, for tests that open that lab fully built.
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/EveryLotBought.hpp"
#include "game/data/LabLayout.hpp"
#include "game/data/UserData.hpp"

namespace testing_support {

inline void SaveEveryLotBought(engine::PreferenceStore& store, const game::Config& config,
                               const game::LabLayout& layout, int rocketLevel = 0) {
  game::UserData user(store, "userData", config);
  user.rocketLevel = rocketLevel;
  game::MarkEveryLotBought(user, layout);
  user.Save();
}

// A fresh engine with the designer data in `assets`, a memory store holding the lab fully built, and
// the lab opened; false (with the reason in error) when the data or the scene does not load.
inline bool OpenBuiltLab(engine::Engine& world, const std::string& assets, const game::LabLayout& layout,
                         std::string& error, int rocketLevel = 0) {
  auto& store = world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<game::content::DesignerData>();
  if (!game::content::LoadDesignerData(assets, *data, error)) return false;
  SaveEveryLotBought(store, data->config, layout, rocketLevel);
  world.Set<game::content::DesignerData>(std::move(data));
  game::content::RegisterScenes(world);
  if (world.LoadSceneNow(layout.sceneName)) return true;
  error = "the scene " + layout.sceneName + " does not open";
  return false;
}

}  // namespace testing_support
