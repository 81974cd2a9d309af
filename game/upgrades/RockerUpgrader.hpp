#pragma once
// The rocket's upgrade row ("Size") and the notification by which the missile silo adds segments.
// The rocket's level table is the places table of the place "Rocket": entry k gives the price of
// reaching level k and the number of rocket segments at level k.
#include <memory>

#include "engine/core/Event.hpp"
#include "game/data/Config.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace engine {
class Engine;
}

namespace game {

class UIService;
class UserData;

class RockerUpgrader {
 public:
  // engine gives the sound service.
  RockerUpgrader(std::shared_ptr<UIService> uiService, std::shared_ptr<UserData> userData,
                 std::shared_ptr<ConfigsService> configsService, engine::Engine* engine = nullptr)
      : uiService(std::move(uiService)),
        userData(std::move(userData)),
        configsService(std::move(configsService)),
        engine_(engine) {}

  // Appends the rocket's group (one "Size" row) to the list.
  void Initialize(UpgradeGroupList& list);
  // Redraws the row from the rocket level.
  void Refresh(const ProducePlaceConfig& config, UpgradeItemViewData& upgradeViewData);
  void Dispose() { onUpgrade.Clear(); }

  std::shared_ptr<UIService> uiService;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<ConfigsService> configsService;
  // Once per rocket segment to add.
  engine::Event<> onUpgrade;

 private:
  void Buy(const ProducePlaceConfig& config, UpgradeItemViewData& row);

  engine::Engine* engine_ = nullptr;
};

}  // namespace game
