#pragma once
// The worker's stack upgrade: one "Stack" row in the upgrade window's third tab, sold for soft
// money from the stack table, granted once for a watched rewarded advertisement at level index 1,
// reported to analytics and applied to the carrying capacity at once.
#include <functional>
#include <memory>

#include "engine/core/Object.hpp"
#include "game/data/Config.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace engine {
class Engine;
}

namespace game {

class CharacterProductsData;
class Max;
class UIService;
class UserData;

class CharacterUpgrader {
 public:
  static constexpr const char* kRewardedPlacement = "user_stack_upgrade";

  // engine gives the analytics service.
  CharacterUpgrader(std::shared_ptr<UIService> uiService, std::shared_ptr<UserData> userData,
                    std::shared_ptr<ConfigsService> configsService,
                    std::shared_ptr<CharacterProductsData> characterProductsData, engine::Engine* engine);

  void Initialize(Max* max);
  void Refresh(const CharacterConfig& config, UpgradeItemViewData& upgradeViewData);

  std::shared_ptr<UIService> uiService;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<ConfigsService> configsService;
  std::shared_ptr<CharacterProductsData> characterProductsData;

 private:
  void Raise(bool paid);

  engine::Engine* engine_ = nullptr;
  engine::Ref<Max> max_;
  std::shared_ptr<UpgradeItemViewData> row_;
  std::function<void()> onReward;  // made on the first rewarded press, then reused
};

}  // namespace game
