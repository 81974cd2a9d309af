/*
 * Joins the logic's record of the panel with the component that draws it. The logic writes the
 * record's values; the widget subscribes in Construct and unsubscribes when destroyed.
 */
#pragma once
// The result panel after a strike: coins for the captured tiles, the doubled-reward offer and the
// continue buttons.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

struct AttackResultViewData {
  ReactiveData<bool> isActive;
  ReactiveData<int> territoryAmount;
  ReactiveData<int> earnedCoins;
  ReactiveData<int> rewardValue;
  ReactiveData<Action> continueAction;
  ReactiveData<Action> rewardAction;
  ReactiveData<bool> showFirstContinue;
};

class AttackResultWidget : public engine::Component {
 public:
  // {0} takes the coins and {1} the captured tiles.
  static constexpr const char* kEarnedFormat =
      "<size=125%><sprite index=0><space=-0.3em><size=100%>{0}<space=0.2em><size=65%>for<space=0.87em>"
      "<size=115%><sprite index=12><size=100%><space=-0.5em>{1}";
  // An argument rather than a format: the widget puts it before the digits through "{0}{1}".
  static constexpr const char* kRewardPrefix = "<size=130%><sprite index=0><space=-0.3em><size=100%>";

  engine::Ref<engine::ui::Button> backgroundBtn;
  engine::Ref<engine::ui::Label> earnedCoins;
  engine::Ref<engine::ui::Label> rewardCoins;
  engine::Ref<engine::ui::Button> continueBtn;
  engine::Ref<engine::ui::Button> continueFirstBtn;
  engine::Ref<engine::ui::Button> rewardBtn;
  // The last tile count received, kept for the next redraw of the earned line.
  int territoryAmount = 0;

  void Construct(std::shared_ptr<AttackResultViewData> viewData);

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  // Declared before subscriptions_ and so destroyed after it: the record is still held while the
  // subscriptions go.
  std::shared_ptr<AttackResultViewData> data_;
  ViewSubscriptions subscriptions_;
};

}  // namespace game
