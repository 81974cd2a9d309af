/*
 * Draws one group record and the rows beneath it. Construct subscribes the view to the record; a
 * new row list reaches Rebuild, which destroys the old row objects and instantiates one per
 * non-null record. Dispose works from the other side, removing the subscribers from the record and
 * passing the call on to its rows.
 */
#include "game/ui/UpgradesContainerItemView.hpp"

#include "engine/core/Engine.hpp"

namespace game {

void UpgradesContainerItemViewData::Dispose() {
  icon.UnsubscribeAll();
  name.UnsubscribeAll();
  isUnlocked.UnsubscribeAll();
  upgradeItemsViewData.UnsubscribeAll();
  for (const auto& row : upgradeItemsViewData.Value()) {
    if (row) row->Dispose();
  }
}

void DestroyChildren(engine::Transform& parent) {
  // Held by value and not by reference, so the loop keeps its own list while objects are being
  // destroyed.
  const auto children = parent.children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) engine::Destroy(&(*child)->gameObject());
}

void UpgradesContainerItemView::Construct(std::shared_ptr<UpgradesContainerItemViewData> data) {
  subscriptions_.Clear();
  data_ = std::move(data);
  subscriptions_.Add(data_->icon, [this](const engine::ui::Sprite& sprite) {
    if (icon) icon->sprite = sprite;
  });
  subscriptions_.Add(data_->name, [this](const std::string& text) {
    if (name) name->SetText(text);
  });
  subscriptions_.Add(data_->isUnlocked, [this](const bool& unlocked) {
    // A locked group shows the lock in place of both title and rows; the icon is left as it is.
    Show(lockUpgrade.Get(), !unlocked);
    Show(upgradeItemsContainer.Get(), unlocked);
    Show(name ? &name->gameObject() : nullptr, unlocked);
  });
  subscriptions_.Add(data_->upgradeItemsViewData, [this](const UpgradeItemList& rows) { Rebuild(rows); });
}

void UpgradesContainerItemView::Rebuild(const UpgradeItemList& rows) {
  engine::GameObject* container = upgradeItemsContainer.Get();
  if (!container) return;
  DestroyChildren(container->transform());
  for (const auto& row : rows) {
    if (!row) continue;
    engine::GameObject* object = engine().Instantiate(upgradeItemViewPrefab, engine::Vector3(0.0f),
                                                      engine::math::Identity(), &container->transform());
    if (UpgradeItemView* view = object ? object->GetComponent<UpgradeItemView>() : nullptr) view->Construct(row);
  }
}

}  // namespace game
