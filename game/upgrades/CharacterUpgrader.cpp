/*
 * Builds the window group for the player's stack level and carries out its upgrades. Initialize
 * fills the records silently and then publishes them to the third tab. Presses on the row lead to
 * Raise, which changes the player data, saves it and passes the new capacity on, then calls
 * Refresh to redraw the row and the money shown. The level is read anew from the player data on
 * each raise and refresh, not from the row.
 */
#include "game/upgrades/CharacterUpgrader.hpp"

#include "engine/core/Engine.hpp"
#include "engine/services/Analytics.hpp"
#include "game/data/LevelTable.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/CharacterProductsData.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/Max.hpp"
#include "game/services/SoundService.hpp"
#include "game/ui/Icons.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/upgrades/UpgradeRow.hpp"

namespace game {

CharacterUpgrader::CharacterUpgrader(std::shared_ptr<UIService> ui, std::shared_ptr<UserData> data,
                                     std::shared_ptr<ConfigsService> configs,
                                     std::shared_ptr<CharacterProductsData> stack, engine::Engine* engine)
    : uiService(std::move(ui)),
      userData(std::move(data)),
      configsService(std::move(configs)),
      characterProductsData(std::move(stack)),
      engine_(engine) {}

void CharacterUpgrader::Initialize(Max* max) {
  max_ = max;
  const CharacterConfig& config = configsService->config.characterConfig;
  auto group = std::make_shared<UpgradesContainerItemViewData>();
  group->icon.SetWithoutRefresh(IconSprite(config.upgradeIcon));
  group->name.SetWithoutRefresh(config.upgradeName);
  group->isUnlocked.SetWithoutRefresh(true);
  row_ = std::make_shared<UpgradeItemViewData>();
  // Stored levels count from 0, shown ones from 1.
  row_->level.SetWithoutRefresh(userData->stackLevel + 1);
  row_->name.SetWithoutRefresh("Stack");
  Refresh(config, *row_);
  // Both actions capture this, so the upgrader has to outlive any press on the row.
  row_->upgrade.SetWithoutRefresh([this] { Raise(true); });
  row_->upgradeReward.SetWithoutRefresh([this] {
    if (!onReward) onReward = [this] { Raise(false); };
    if (Max* ads = max_.Get()) ads->ShowRewardedAd(onReward, kRewardedPlacement);
  });
  group->upgradeItemsViewData.SetWithoutRefresh(UpgradeItemList{row_});
  const UpgradeGroupList tab{group};
  // Value notifies subscribers, unlike the setters above, so the group must be complete by now.
  if (uiService && uiService->upgradeWindowViewData) uiService->upgradeWindowViewData->tab3Upgrades.Value(tab);
  for (const auto& each : tab) RefreshGroup(*each);
}

void CharacterUpgrader::Refresh(const CharacterConfig& config, UpgradeItemViewData& row) {
  const auto& table = config.stackLevelItems;
  const int level = LevelIndex(table, userData->stackLevel, "stack level");
  const int last = static_cast<int>(table.size()) - 1;
  // With five entries last is 4: index 3 takes its price from entry 4, while index 4 has no
  // successor and gets 0.
  ShowRowLevel(row, level, last, level < last ? table[static_cast<size_t>(level) + 1].softPrice : 0, true);
  if (uiService && uiService->idleGameScreenViewData) {
    uiService->idleGameScreenViewData->softMoney.Value(userData->softMoney);
  }
}

void CharacterUpgrader::Raise(bool paid) {
  const CharacterConfig& config = configsService->config.characterConfig;
  const auto& table = config.stackLevelItems;
  const int level = LevelIndex(table, userData->stackLevel, "stack level");
  // Checked on each call, since the stored level may have moved after the row was drawn; the entry
  // read below must exist.
  if (!HasNextLevel(table, level)) return;
  const StackLevelItem& next = table[static_cast<size_t>(level) + 1];
  if (paid) {
    if (userData->softMoney < next.softPrice) return;
    userData->softMoney -= next.softPrice;
  }
  userData->stackLevel = level + 1;
  // Saved after both changes, so that the deducted price and the new level are written together.
  userData->Save();
  if (engine_) PlaySound(*engine_, SoundCue::UpgradeBought);
  if (auto* analytics = engine_ ? engine_->Get<engine::services::Analytics>() : nullptr) {
    analytics::ReportUpgrade(*analytics, analytics::kUpgradeSpeed, analytics::kPlayerId, userData->stackLevel,
                             *userData);
  }
  if (characterProductsData) characterProductsData->maxCarryAmount = next.stackAmount;
  if (row_) Refresh(config, *row_);
}

}  // namespace game
