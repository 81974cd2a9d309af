/*
 * Sells the rocket's size levels through a single-row group. Initialize appends the group to the
 * caller's list, or nothing when the place has no configuration. A press on the row runs Buy,
 * which checks level and price before changing anything, saves, fires onUpgrade once per added
 * place and lets Refresh redraw the row and the money.
 */
#include "game/upgrades/RockerUpgrader.hpp"

#include <memory>

#include "game/data/LevelTable.hpp"
#include "game/data/UserData.hpp"
#include "game/services/SoundService.hpp"
#include "game/ui/Icons.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/upgrades/UpgradeRow.hpp"

namespace game {

void RockerUpgrader::Initialize(UpgradeGroupList& list) {
  const ProducePlaceConfig* config = configsService->ProducePlaceConfigFor(kRocketPlaceId);
  if (!config) return;
  auto group = std::make_shared<UpgradesContainerItemViewData>();
  group->icon.SetWithoutRefresh(IconSprite(config->icon));
  group->name.SetWithoutRefresh(config->name);
  group->isUnlocked.SetWithoutRefresh(true);

  auto row = std::make_shared<UpgradeItemViewData>();
  row->level.SetWithoutRefresh(userData->rocketLevel + 1);
  row->name.SetWithoutRefresh("Size");
  Refresh(*config, *row);
  // The record stores this action, so a shared pointer to it here would keep the record alive for
  // good. The configuration is held by pointer too and must outlive the row.
  UpgradeItemViewData* rowPtr = row.get();
  row->upgrade.SetWithoutRefresh([this, config, rowPtr] { Buy(*config, *rowPtr); });

  group->upgradeItemsViewData.SetWithoutRefresh(UpgradeItemList{row});
  list.push_back(group);
}

void RockerUpgrader::Refresh(const ProducePlaceConfig& config, UpgradeItemViewData& row) {
  const auto& table = config.placesLevelItems;
  const int level = LevelIndex(table, userData->rocketLevel, "rocket level");
  const int last = static_cast<int>(table.size()) - 1;
  ShowRowLevel(row, level, last, HasNextLevel(table, level) ? table[static_cast<size_t>(level) + 1].softPrice : 0,
               false);
  if (uiService->idleGameScreenViewData) uiService->idleGameScreenViewData->softMoney.Value(userData->softMoney);
}

void RockerUpgrader::Buy(const ProducePlaceConfig& config, UpgradeItemViewData& row) {
  const auto& table = config.placesLevelItems;
  const int level = LevelIndex(table, userData->rocketLevel, "rocket level");
  if (!HasNextLevel(table, level)) return;
  const int price = table[static_cast<size_t>(level) + 1].softPrice;
  if (userData->softMoney < price) return;
  userData->softMoney -= price;
  userData->rocketLevel = level + 1;
  userData->Save();
  if (engine_) PlaySound(*engine_, SoundCue::UpgradeBought);
  // Amounts are totals per level, so the difference is what is new: going from 3 to 5 fires the
  // event twice, and an equal or smaller amount not at all.
  const int added = table[static_cast<size_t>(level) + 1].placesAmount - table[static_cast<size_t>(level)].placesAmount;
  for (int i = 0; i < added; ++i) onUpgrade.Invoke();
  Refresh(config, row);
}

}  // namespace game
