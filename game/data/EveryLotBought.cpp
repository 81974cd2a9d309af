/*
 * Appends a record marked buyable and bought for each layout lot the user's data has no record
 * for.
 */
#include "game/data/EveryLotBought.hpp"

namespace game {

void MarkEveryLotBought(UserData& user, const LabLayout& layout) {
  for (const auto& lot : layout.lots) {
    if (user.ProducePlaceDataById(lot.id)) continue;
    ProducePlaceData record;
    record.id = lot.id;
    record.canBuy = record.isBought = true;
    user.producePlacesData.push_back(record);
  }
}

}  // namespace game
