/*
 * Binds the map screen's record to its objects: flags show or hide elements, numbers shape the
 * aim, and actions go to the buttons. The record carries a nested one for the result panel, which
 * is handed on at the end of Construct. Elements that are not set are left out.
 */
#include "game/ui/GlobalMapGameScreen.hpp"

#include "engine/ui/RectTransform.hpp"

namespace game {
namespace {
// Null for an unset reference, which must not be dereferenced to reach its object.
engine::GameObject* ObjectOf(const engine::Ref<engine::ui::Button>& button) {
  return button ? &button->gameObject() : nullptr;
}
}  // namespace

void GlobalMapGameScreen::Construct(std::shared_ptr<GlobalMapGameScreenViewData> viewData) {
  subscriptions_.Clear();
  data_ = std::move(viewData);
  subscriptions_.Add(data_->showAttack, [this](const bool& on) { Show(ObjectOf(attack), on); });
  subscriptions_.Add(data_->showSwipeTutor, [this](const bool& on) { Show(swipeTutor.Get(), on); });
  subscriptions_.Add(data_->showBack, [this](const bool& on) { Show(ObjectOf(back), on); });
  subscriptions_.Add(data_->showAim, [this](const bool& on) { Show(aim.Get(), on); });
  subscriptions_.Add(data_->showOutOfRangeMessage, [this](const bool& on) { Show(outOfRangeMsg.Get(), on); });
  subscriptions_.Add(data_->aimSize, [this](const float& size) {
    // One value gives both sides, so the aim stays square; nothing happens without an aim or its
    // RectTransform.
    if (auto* rect = aim ? aim->GetComponent<engine::ui::RectTransform>() : nullptr) rect->SetSize(size, size);
  });
  subscriptions_.Add(data_->aimDotsRadius, [this](const float& radius) {
    if (aimRadiusGenerator) aimRadiusGenerator->GenerateRadius(radius);
  });
  subscriptions_.Add(data_->range, [this](const std::string& text) {
    if (!range) return;
    rangeText_.assign(text).append(kRangeSuffix);  // the same string each frame: no allocation
    range->SetText(rangeText_);
  });
  subscriptions_.Add(data_->onAttack, [this](const Action& action) {
    if (attack) BindAction(*attack, action);
  });
  subscriptions_.Add(data_->back, [this](const Action& action) {
    if (back) BindAction(*back, action);
  });
  if (attackResultWidget) attackResultWidget->Construct(data_->attackResultViewData);
}

}  // namespace game
