#pragma once
// What the three upgraders share: how a row of the upgrade window shows a level of its table.
#include "game/ui/UpgradeItemView.hpp"
#include "game/ui/UpgradesContainerItemView.hpp"

namespace game {

// level: the entry index the stored level reads as (see LevelIndex); last: the table's last index;
// nextPrice: the price of entry level + 1 (unused at the maximum). Levels show from 1. Below the
// maximum the row shows the next price; at the maximum it shows the mark and price 0. With
// offersReward the rewarded button shows only at level index 1 below the maximum.
inline void ShowRowLevel(UpgradeItemViewData& row, int level, int last, int nextPrice, bool offersReward) {
  row.level.Value(level + 1);
  const bool atMaximum = level >= last;
  row.price.Value(atMaximum ? 0 : nextPrice);
  row.isMaxLevel.Value(atMaximum);
  if (offersReward) row.showRewarded.Value(!atMaximum && level == 1);
}

// Refresh of every value of a group and of its rows, so that views that subscribed draw them.
void RefreshGroup(UpgradesContainerItemViewData& group);

}  // namespace game
