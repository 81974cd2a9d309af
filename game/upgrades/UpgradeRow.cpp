/*
 * Redraws a whole upgrade group by calling Refresh on the group's own values first and then on
 * those of each row it holds; no value is changed here.
 */
#include "game/upgrades/UpgradeRow.hpp"

#include "game/ui/UpgradesContainerItemView.hpp"

namespace game {

void RefreshGroup(UpgradesContainerItemViewData& group) {
  group.name.Refresh();
  group.icon.Refresh();
  group.isUnlocked.Refresh();
  group.upgradeItemsViewData.Refresh();
  for (const auto& row : group.upgradeItemsViewData.Value()) {
    row->level.Refresh();
    row->price.Refresh();
    row->name.Refresh();
    row->isMaxLevel.Refresh();
    row->upgrade.Refresh();
    row->showRewarded.Refresh();
    row->upgradeReward.Refresh();
  }
}

}  // namespace game
