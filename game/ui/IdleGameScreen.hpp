/*
 * Pairs the lab's record with the screen that shows it. The record also carries the rocket's
 * stats, which the screen itself does not draw: they travel with it and are disposed with it.
 */
#pragma once
// The lab's screen: the soft-money counter and the button that opens the upgrade window.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/RocketStatsWidget.hpp"

namespace game {

struct IdleGameScreenViewData {
  ReactiveData<bool> showUpgradeButton;
  ReactiveData<int> softMoney;
  // Created with the record, as Dispose calls into it unchecked.
  std::shared_ptr<RocketStatsViewData> rocketStatsViewData = std::make_shared<RocketStatsViewData>();
  ReactiveData<Action> upgradesShow;

  void Dispose();
};

class IdleGameScreen : public engine::Component {
 public:
  static constexpr const char* kSoftMoneyFormat = "<size=125%><sprite index=0><space=-0.3em><size=100%>{0}";

  engine::Ref<engine::ui::Label> soft;
  engine::Ref<engine::ui::Button> upgradesShow;
  engine::Ref<engine::GameObject> buttonsPanel;

  void Construct(std::shared_ptr<IdleGameScreenViewData> viewData);

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  // Keeps the record alive until a new Construct or the screen's end.
  std::shared_ptr<IdleGameScreenViewData> data_;
  ViewSubscriptions subscriptions_;
};

}  // namespace game
