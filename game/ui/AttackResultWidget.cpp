/*
 * Binds the panel's labels and buttons to one record, so that later writes to the record reach the
 * screen. Construct may run again: it drops the old subscriptions before the old record is let go,
 * then subscribes to the new one. Buttons and labels that are not set are skipped.
 */
#include "game/ui/AttackResultWidget.hpp"

#include "game/services/SoundService.hpp"

namespace game {
namespace {
engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Button>& button) {
  return button ? &button->gameObject() : nullptr;
}
}  // namespace

void AttackResultWidget::Construct(std::shared_ptr<AttackResultViewData> viewData) {
  subscriptions_.Clear();
  data_ = std::move(viewData);
  // The texts are set when the strike pays: their room is taken now, while the scene is made.
  constexpr size_t kNumbers = 24;
  if (earnedCoins) earnedCoins->ReserveText(std::string_view(kEarnedFormat).size() + kNumbers);
  if (rewardCoins) rewardCoins->ReserveText(std::string_view(kRewardPrefix).size() + kNumbers);
  subscriptions_.Add(data_->isActive, [this](const bool& on) {
    // Tested before SetActive, while activeSelf still holds the old state: the sound comes on the
    // change from hidden to shown, and a second true is silent.
    if (on && !gameObject().activeSelf()) PlaySound(engine(), SoundCue::ResultMoney);
    gameObject().SetActive(on);
  });
  // Only stored: the line is redrawn by earnedCoins, so write the tile count before the coins.
  subscriptions_.Add(data_->territoryAmount, [this](const int& amount) { territoryAmount = amount; });
  subscriptions_.Add(data_->earnedCoins, [this](const int& coins) {
    if (earnedCoins) SetFormattedText(*earnedCoins, kEarnedFormat, {Digits(coins), Digits(territoryAmount)});
  });
  subscriptions_.Add(data_->rewardValue, [this](const int& amount) {
    if (rewardCoins) SetFormattedText(*rewardCoins, "{0}{1}", {kRewardPrefix, Digits(amount)});
  });
  subscriptions_.Add(data_->continueAction, [this](const Action& action) {
    for (auto* button : {continueBtn.Get(), backgroundBtn.Get(), continueFirstBtn.Get()}) {
      if (button) BindAction(*button, action);
    }
  });
  subscriptions_.Add(data_->showFirstContinue, [this](const bool& first) {
    Show(ObjectOf(rewardBtn), !first);
    Show(ObjectOf(continueFirstBtn), first);
  });
  subscriptions_.Add(data_->rewardAction, [this](const Action& action) {
    if (rewardBtn) BindAction(*rewardBtn, action);
  });
}

}  // namespace game
