/*
 * Holds the record through which the logic drives one health and reward display, and the component
 * that shows it. The bar and the text follow separate values, so the logic has to write both when
 * health changes.
 */
#pragma once
// A city's or laboratory's health (bar and text) and its reward bubble on the planet.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

struct HealthValue {
  int currentValue = 0;
  int maxValue = 0;
};

struct CityStatsViewData {
  ReactiveData<bool> showHealth;
  ReactiveData<bool> showReward;
  ReactiveData<float> healthProgressValue;
  ReactiveData<HealthValue> healthValue;
  ReactiveData<int> reward;

  // Cuts off the subscribers of the whole record; the widget's OnDestroy drops only its own.
  void Dispose();
};

class CityStatsWidget : public engine::Component {
 public:
  static constexpr const char* kRewardFormat = "<size=120%><sprite index=1><space=-0.4em><size=100%>{0}";
  // {0} is the current health and {1} the maximum: 30 of 100 reads 30/100.
  static constexpr const char* kHealthFormat = "{0}/{1}";

  engine::Ref<engine::ui::Slider> healthBar;
  engine::Ref<engine::ui::Label> health;
  engine::Ref<engine::ui::Label> reward;
  engine::Ref<engine::GameObject> healthPanel;
  engine::Ref<engine::GameObject> rewardBubble;

  void Construct(std::shared_ptr<CityStatsViewData> viewData);

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  std::shared_ptr<CityStatsViewData> data_;
  ViewSubscriptions subscriptions_;
};

}  // namespace game
