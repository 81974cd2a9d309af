#pragma once
// The production places' upgrade rows: every place has a speed level and a places level, each
// sold for soft money from its level table, granted once for a watched rewarded advertisement at
// level index 1, reported to analytics and announced through onPlaceUpgrade. Production places
// subscribe when they are constructed and compare the id with their own; the upgrader raises it
// after it has raised the level in the player's data.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/Config.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace engine {
class Engine;
}

namespace game {

class FoundationPlace;
class Max;
class UIService;
class UserData;
struct ProducePlaceData;

// Which level of a production place was raised.
enum class ParameterForUpgrade {
  Speed = 0,   // the duration per product
  Places = 1,  // the number of open product slots
};

class PlaceUpgrader {
 public:
  // Lots with these ids never get a group (the rockets).
  static constexpr const char* kSkippedIds[] = {"Rocket", "Rocket2"};
  // The tag of templates that build an automation arm (no group either).
  static constexpr const char* kAutomationTag = "AutomatizationItem";

  PlaceUpgrader() = default;
  // engine gives the analytics service and the templates' tags.
  PlaceUpgrader(std::shared_ptr<UIService> uiService, std::vector<engine::Ref<FoundationPlace>> places,
                std::shared_ptr<UserData> userData, std::shared_ptr<ConfigsService> configsService,
                engine::Engine* engine);

  // One group per eligible lot into list; configures the window's close action and second tab.
  void Initialize(UpgradeGroupList& list, Max* max);
  // Report the upgrade and redraw the row; the level has been raised already.
  void UpgradeSpeed(const ProducePlaceConfig& config, UpgradeItemViewData& upgradeViewData,
                    const ProducePlaceData& data, const UserData& userData);
  void UpgradePlaces(const ProducePlaceConfig& config, UpgradeItemViewData& upgradeViewData,
                     const ProducePlaceData& data, const UserData& userData);

  // Subscribers in order of subscription, with the place's configuration id.
  engine::Event<const std::string&, ParameterForUpgrade> onPlaceUpgrade;

  // Drops every subscriber at once (the lab does it when its scene closes).
  void Dispose() { onPlaceUpgrade.Clear(); }

  std::shared_ptr<UIService> uiService;
  std::vector<engine::Ref<FoundationPlace>> places;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<ConfigsService> configsService;

 private:
  struct Row;
  std::shared_ptr<Row> MakeRow(ParameterForUpgrade parameter, const ProducePlaceConfig& config,
                               const std::string& placeId);
  void Raise(Row& row, bool paid);
  void Upgraded(ParameterForUpgrade parameter, const ProducePlaceConfig& config, UpgradeItemViewData& view,
                const ProducePlaceData& data, const UserData& user);

  engine::Engine* engine_ = nullptr;
  Max* max_ = nullptr;
  std::vector<std::shared_ptr<Row>> rows_;
};

}  // namespace game
