/*
 * Builds upgrade groups for eligible lots and carries out the presses on their rows. Initialize
 * filters the lots and appends a group for each one left to the caller's list; MakeRow ties a
 * row's record to its price table and stored level. A press calls Raise, which takes payment if
 * due, stores and saves the level, then goes through UpgradeSpeed or UpgradePlaces to Upgraded for
 * the report and redraw, and last announces the change and closes the window. rows_ owns the rows
 * that the button actions point to.
 */
#include "game/upgrades/PlaceUpgrader.hpp"

#include "engine/core/Engine.hpp"
#include "engine/services/Analytics.hpp"
#include "game/data/LevelTable.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/services/Max.hpp"
#include "game/services/SoundService.hpp"
#include "game/ui/Icons.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/upgrades/UpgradeRow.hpp"

namespace game {

// What one row keeps for the life of the scene: its place and the window's record.
struct PlaceUpgrader::Row {
  ParameterForUpgrade parameter;
  // Not owned: the configuration has to outlive the row.
  const ProducePlaceConfig* config;
  std::string placeId;
  std::shared_ptr<UpgradeItemViewData> view;
  std::function<void()> onReward;  // made on the first rewarded press, then reused

  bool IsSpeed() const { return parameter == ParameterForUpgrade::Speed; }
  int TableSize() const {
    return static_cast<int>(IsSpeed() ? config->speedLevelItems.size() : config->placesLevelItems.size());
  }
  // The level indexes the entry being bought, not the one held, and is not range-checked here;
  // callers first compare it with TableSize.
  int PriceOf(int level) const {
    return IsSpeed() ? config->speedLevelItems[static_cast<size_t>(level)].softPrice
                     : config->placesLevelItems[static_cast<size_t>(level)].softPrice;
  }
  // Returns a reference so that Raise can write the chosen level straight into the player's
  // record.
  static int& LevelField(ProducePlaceData& data, ParameterForUpgrade parameter) {
    return parameter == ParameterForUpgrade::Speed ? data.speedLevel : data.placesLevel;
  }
  std::string Placement() const { return placeId + (IsSpeed() ? "_speed_upgrade" : "_places_upgrade"); }
};

PlaceUpgrader::PlaceUpgrader(std::shared_ptr<UIService> uiService, std::vector<engine::Ref<FoundationPlace>> places,
                             std::shared_ptr<UserData> userData, std::shared_ptr<ConfigsService> configsService,
                             engine::Engine* engine)
    : uiService(std::move(uiService)),
      places(std::move(places)),
      userData(std::move(userData)),
      configsService(std::move(configsService)),
      engine_(engine) {}

void PlaceUpgrader::Initialize(UpgradeGroupList& list, Max* max) {
  max_ = max;
  UpgradeWindowViewData* window = uiService ? uiService->upgradeWindowViewData.get() : nullptr;
  if (window) {
    // Set silently and left empty here: the groups go to the caller's list, not into this field.
    window->tab2Upgrades.SetWithoutRefresh({});
    window->activeTabIndex.SetWithoutRefresh(0);
    engine::Ref<Max> ads = max;
    // The window record owns this action, so it captures a plain pointer; a shared pointer would
    // make the record keep itself alive.
    window->close.SetWithoutRefresh([ads, window] {
      if (ads) ads->ShowInterstitial("close_upgrade_window");
      window->isActive.Value(false);
    });
  }
  for (const engine::Ref<FoundationPlace>& lot : places) {
    if (!lot) continue;
    const std::string& id = lot->id;
    if (id == kSkippedIds[0] || id == kSkippedIds[1]) continue;
    const ProducePlaceConfig* config = configsService->ProducePlaceConfigFor(id);
    if (!config || config->placePrefab.empty() || !config->showInUpgradeWindow) continue;
    // Without an engine the tag cannot be looked up, and the lot is kept.
    if (engine_ && engine_->TemplateHasTag(config->placePrefab, kAutomationTag)) continue;
    const ProducePlaceData* data = userData->ProducePlaceDataById(id);

    auto group = std::make_shared<UpgradesContainerItemViewData>();
    // A place with no saved record counts as locked.
    group->isUnlocked.SetWithoutRefresh(data && data->isBought);
    group->icon.SetWithoutRefresh(IconSprite(config->icon));
    group->name.SetWithoutRefresh(config->name);
    UpgradeItemList rows;
    rows.reserve(2);
    // A table needs a second entry to offer an upgrade; with one entry or none its row is left
    // out. The group is added even if both rows are missing.
    if (config->speedLevelItems.size() > 1) rows.push_back(MakeRow(ParameterForUpgrade::Speed, *config, id)->view);
    if (config->placesLevelItems.size() > 1) rows.push_back(MakeRow(ParameterForUpgrade::Places, *config, id)->view);
    // Held weakly so the lot's event does not keep the group alive; a spawn after the group is
    // gone changes nothing.
    std::weak_ptr<UpgradesContainerItemViewData> unlock = group;
    lot->onSpawn.Add([unlock] {
      // Value rather than SetWithoutRefresh, because a view may already be showing the lock.
      if (auto g = unlock.lock()) g->isUnlocked.Value(true);
    });
    group->upgradeItemsViewData.SetWithoutRefresh(std::move(rows));
    list.push_back(group);
  }
}

// Creates a row, registers it in rows_ and fills its record. With a table of 4 and stored level 1,
// the record gets level 2, the price of entry 2 and the rewarded flag; with stored level 3 it gets
// level 4, price 0 and the maximum flag, and no actions are set.
std::shared_ptr<PlaceUpgrader::Row> PlaceUpgrader::MakeRow(ParameterForUpgrade parameter,
                                                           const ProducePlaceConfig& config,
                                                           const std::string& placeId) {
  auto row = std::make_shared<Row>(Row{parameter, &config, placeId, std::make_shared<UpgradeItemViewData>(), {}});
  row->view->name.SetWithoutRefresh(row->IsSpeed() ? "Speed" : "Places");
  const ProducePlaceData* data = userData->ProducePlaceDataById(placeId);
  const int stored = data ? (row->IsSpeed() ? data->speedLevel : data->placesLevel) : 0;
  const int level = LevelIndex(row->TableSize(), stored, placeId + (row->IsSpeed() ? " speed" : " places"));
  row->view->level.SetWithoutRefresh(level + 1);
  if (level + 1 < row->TableSize()) {
    // A shared pointer in the actions would form a cycle, since the row owns the view that stores
    // them; rows_ keeps the row alive instead.
    Row* self = row.get();
    row->view->price.SetWithoutRefresh(row->PriceOf(level + 1));
    row->view->isMaxLevel.SetWithoutRefresh(false);
    row->view->showRewarded.SetWithoutRefresh(level == 1);
    row->view->upgrade.SetWithoutRefresh([this, self] { Raise(*self, true); });
    row->view->upgradeReward.SetWithoutRefresh([this, self] {
      if (!self->onReward) self->onReward = [this, self] { Raise(*self, false); };
      if (max_) max_->ShowRewardedAd(self->onReward, self->Placement());
    });
  } else {
    row->view->price.SetWithoutRefresh(0);
    row->view->isMaxLevel.SetWithoutRefresh(true);
  }
  rows_.push_back(row);
  return row;
}

void PlaceUpgrader::Raise(Row& row, bool paid) {
  ProducePlaceData* data = userData->ProducePlaceDataById(row.placeId);
  if (!data) return;
  int& field = Row::LevelField(*data, row.parameter);
  const int level = LevelIndex(row.TableSize(), field, row.placeId);
  if (level < 0 || level + 1 >= row.TableSize()) return;  // already at the maximum
  if (paid) {
    const int price = row.PriceOf(level + 1);
    if (userData->softMoney < price) return;
    userData->softMoney -= price;
  }
  // Written before the calls below, since Upgraded reads the new level from data.
  field = level + 1;
  userData->Save();
  if (engine_) PlaySound(*engine_, SoundCue::UpgradeBought);
  if (row.IsSpeed()) {
    UpgradeSpeed(*row.config, *row.view, *data, *userData);
  } else {
    UpgradePlaces(*row.config, *row.view, *data, *userData);
  }
  if (onPlaceUpgrade.HasSubscribers()) onPlaceUpgrade.Invoke(data->id, row.parameter);
  // Closes the window after a paid and a rewarded raise alike.
  if (uiService && uiService->upgradeWindowViewData) uiService->upgradeWindowViewData->isActive.Value(false);
}

void PlaceUpgrader::UpgradeSpeed(const ProducePlaceConfig& config, UpgradeItemViewData& view,
                                 const ProducePlaceData& data, const UserData& user) {
  Upgraded(ParameterForUpgrade::Speed, config, view, data, user);
}

void PlaceUpgrader::UpgradePlaces(const ProducePlaceConfig& config, UpgradeItemViewData& view,
                                  const ProducePlaceData& data, const UserData& user) {
  Upgraded(ParameterForUpgrade::Places, config, view, data, user);
}

// Common end of both public methods; it reads the level already raised and changes no player data.
// In a table of 3, new level 1 passes on the price of entry 2, while new level 2 is the last and
// passes on 0.
void PlaceUpgrader::Upgraded(ParameterForUpgrade parameter, const ProducePlaceConfig& config, UpgradeItemViewData& view,
                             const ProducePlaceData& data, const UserData& user) {
  const bool speed = parameter == ParameterForUpgrade::Speed;
  const int newLevel = speed ? data.speedLevel : data.placesLevel;
  if (auto* analytics = engine_ ? engine_->Get<engine::services::Analytics>() : nullptr) {
    analytics::ReportUpgrade(*analytics, speed ? analytics::kUpgradeSpeed : analytics::kUpgradePlacesAmount, config.id,
                             newLevel, user);
  }
  const int size = static_cast<int>(speed ? config.speedLevelItems.size() : config.placesLevelItems.size());
  const int level = LevelIndex(size, newLevel, config.id);
  const int last = size - 1;
  const int nextPrice = level < last ? (speed ? config.speedLevelItems[static_cast<size_t>(level) + 1].softPrice
                                              : config.placesLevelItems[static_cast<size_t>(level) + 1].softPrice)
                                     : 0;
  ShowRowLevel(view, level, last, nextPrice, true);
  if (uiService && uiService->idleGameScreenViewData) {
    uiService->idleGameScreenViewData->softMoney.Value(user.softMoney);
  }
}

}  // namespace game
