/*
 * Connects a city's record to its bar, texts and panels: each value has its own subscriber, which
 * redraws one element and skips it when it is not set.
 */
#include "game/ui/CityStatsWidget.hpp"

namespace game {

// Drops the subscribers of all five values, whoever added them, not just the widget's.
void CityStatsViewData::Dispose() {
  showHealth.UnsubscribeAll();
  showReward.UnsubscribeAll();
  healthProgressValue.UnsubscribeAll();
  healthValue.UnsubscribeAll();
  reward.UnsubscribeAll();
}

void CityStatsWidget::Construct(std::shared_ptr<CityStatsViewData> viewData) {
  // Before the swap, as the old record may be freed by it.
  subscriptions_.Clear();
  data_ = std::move(viewData);
  subscriptions_.Add(data_->showHealth, [this](const bool& on) { Show(healthPanel.Get(), on); });
  subscriptions_.Add(data_->showReward, [this](const bool& on) { Show(rewardBubble.Get(), on); });
  subscriptions_.Add(data_->reward, [this](const int& amount) {
    if (reward) SetFormattedText(*reward, kRewardFormat, {Digits(amount)});
  });
  subscriptions_.Add(data_->healthProgressValue, [this](const float& value) {
    if (healthBar) healthBar->SetValue(value);
  });
  subscriptions_.Add(data_->healthValue, [this](const HealthValue& value) {
    if (health) SetFormattedText(*health, kHealthFormat, {Digits(value.currentValue), Digits(value.maxValue)});
  });
}

}  // namespace game
