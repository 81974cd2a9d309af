/*
 * Binds the lab screen's record to the money counter and the upgrade button, and lets the record
 * drop its subscribers.
 */
#include "game/ui/IdleGameScreen.hpp"

namespace game {

void IdleGameScreenViewData::Dispose() {
  showUpgradeButton.UnsubscribeAll();
  softMoney.UnsubscribeAll();
  upgradesShow.UnsubscribeAll();
  // The nested record has its own subscribers; this pointer must not be null here.
  rocketStatsViewData->Dispose();
}

void IdleGameScreen::Construct(std::shared_ptr<IdleGameScreenViewData> viewData) {
  subscriptions_.Clear();
  data_ = std::move(viewData);
  subscriptions_.Add(data_->softMoney, [this](const int& amount) {
    if (soft) SetFormattedText(*soft, kSoftMoneyFormat, {Digits(amount)});
  });
  subscriptions_.Add(data_->showUpgradeButton, [this](const bool& on) {
    // Panel and button are siblings in the layout, so each is switched.
    Show(buttonsPanel.Get(), on);
    Show(upgradesShow ? &upgradesShow->gameObject() : nullptr, on);
  });
  subscriptions_.Add(data_->upgradesShow, [this](const Action& action) {
    if (upgradesShow) BindAction(*upgradesShow, action);
  });
}

}  // namespace game
