#pragma once
// A profile in which every lot of a lab is bought, for tests that open that lab fully built.
#include "engine/storage/PreferenceStore.hpp"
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

}  // namespace testing_support
