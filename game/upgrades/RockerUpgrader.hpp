#pragma once
// The rocket's upgrade row ("Size") and the notification by which the missile silo adds segments.
// The rocket's level table is the places table of the place "Rocket": entry k gives the price of
// reaching level k and the number of rocket segments at level k.
#include "engine/core/Event.hpp"
#include "game/data/Config.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace game {

class UIService;
class UserData;

class RockerUpgrader {
 public:
  RockerUpgrader(UIService& uiService, UserData& userData, const ConfigsService& configsService)
      : uiService(uiService), userData(userData), configsService(configsService) {}

  // Appends the rocket's group (one "Size" row) to the list.
  void Initialize(UpgradeGroupList& list);
  // Redraws the row from the rocket level.
  void Refresh(const ProducePlaceConfig& config, UpgradeItemViewData& upgradeViewData);
  void Dispose() { onUpgrade.Clear(); }

  UIService& uiService;
  UserData& userData;
  const ConfigsService& configsService;
  // Once per rocket segment to add.
  engine::Event<> onUpgrade;

 private:
  void Buy(const ProducePlaceConfig& config, UpgradeItemViewData& row);
};

}  // namespace game
