/*
 * Binds one row's widgets to a shared set of observable values, so whoever holds the data changes
 * the row by changing a value. Construct subscribes one handler per field, and each handler tests
 * its widget reference when it runs, so a row lacking a widget skips that part.
 */
#include "game/ui/UpgradeItemView.hpp"

namespace game {

void UpgradeItemViewData::Dispose() {
  name.UnsubscribeAll();
  level.UnsubscribeAll();
  price.UnsubscribeAll();
  isMaxLevel.UnsubscribeAll();
  upgrade.UnsubscribeAll();
  upgradeReward.UnsubscribeAll();
  showRewarded.UnsubscribeAll();
}

void UpgradeItemView::Construct(std::shared_ptr<UpgradeItemViewData> data) {
  // Old subscriptions go first, while data_ still holds the previous object. The new pointer must
  // not be null, as it is dereferenced right below.
  subscriptions_.Clear();
  data_ = std::move(data);
  subscriptions_.Add(data_->level, [this](const int& value) {
    if (level) SetFormattedText(*level, kLevelFormat, {Digits(value)});
  });
  subscriptions_.Add(data_->name, [this](const std::string& value) {
    if (name) name->SetText(value);
  });
  subscriptions_.Add(data_->price, [this](const int& value) {
    if (btnPrice) SetFormattedText(*btnPrice, kPriceFormat, {Digits(value)});
  });
  subscriptions_.Add(data_->isMaxLevel, [this](const bool& max) {
    // The paid button and the mark are opposites: max = true hides the button and shows the mark.
    // The rewarded button follows showRewarded alone.
    Show(upgrade ? &upgrade->gameObject() : nullptr, !max);
    Show(maxLevelPanel.Get(), max);
  });
  subscriptions_.Add(data_->showRewarded,
                     [this](const bool& on) { Show(upgradeRewarded ? &upgradeRewarded->gameObject() : nullptr, on); });
  subscriptions_.Add(data_->upgrade, [this](const Action& action) {
    if (upgrade) BindAction(*upgrade, action);
  });
  subscriptions_.Add(data_->upgradeReward, [this](const Action& action) {
    if (upgradeRewarded) BindAction(*upgradeRewarded, action);
  });
}

}  // namespace game
