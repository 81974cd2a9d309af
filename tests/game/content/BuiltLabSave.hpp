#pragma once
// A profile in which every lot of a lab is bought, for tests that open that lab fully built.
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/LabLayout.hpp"
#include "game/data/UserData.hpp"

namespace testing_support {

inline void SaveEveryLotBought(engine::PreferenceStore& store, const game::Config& config,
                               const game::LabLayout& layout, int rocketLevel = 0) {
  game::UserData user(store, "userData", config);
  user.rocketLevel = rocketLevel;
  for (const auto& lot : layout.lots) {
    game::ProducePlaceData record;
    record.id = lot.id;
    record.canBuy = record.isBought = true;
    user.producePlacesData.push_back(record);
  }
  user.Save();
}

}  // namespace testing_support
