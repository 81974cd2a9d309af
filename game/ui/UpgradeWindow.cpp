/*
 * Binds a three-tab panel to its view record. Construct subscribes handlers to the record's
 * reactive fields: a changed group list goes through RebuildTab, which replaces the views under
 * that tab's container, and a changed tab index goes to ShowTab, which repaints the buttons and
 * switches the panels. A tab press writes the index into the record instead of calling ShowTab, so
 * presses and writes from other code take the same path.
 */
#include "game/ui/UpgradeWindow.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Image.hpp"

namespace game {

void UpgradeWindow::Construct(std::shared_ptr<UpgradeWindowViewData> viewData) {
  // Must precede the assignment below: the undo entries refer to fields of the record held so far,
  // and replacing data_ may free it.
  subscriptions_.Clear();
  data_ = std::move(viewData);
  subscriptions_.Add(data_->isActive, [this](const bool& on) { gameObject().SetActive(on); });
  subscriptions_.Add(data_->close, [this](const Action& action) {
    if (close) BindAction(*close, action);
    if (backgroundBtn) BindAction(*backgroundBtn, action);
  });
  const std::array<engine::ui::Button*, 3> tabButtons{tabBtn1.Get(), tabBtn2.Get(), tabBtn3.Get()};
  for (int i = 0; i < 3; ++i) {
    if (!tabButtons[static_cast<size_t>(i)]) continue;
    // The button holds the record weakly, so its handler does not extend the record's life; a
    // press after the record is gone does nothing.
    BindAction(*tabButtons[static_cast<size_t>(i)], [weak = std::weak_ptr<UpgradeWindowViewData>(data_), i] {
      if (auto data = weak.lock()) data->activeTabIndex.Value(i);
    });
  }
  SubscribeTab(data_->tab1Upgrades, 0);
  SubscribeTab(data_->tab2Upgrades, 1);
  SubscribeTab(data_->tab3Upgrades, 2);
  subscriptions_.Add(data_->activeTabIndex, [this](const int& index) { ShowTab(index); });
}

void UpgradeWindow::SubscribeTab(ReactiveData<UpgradeGroupList>& upgrades, int index) {
  subscriptions_.Add(upgrades, [this, index](const UpgradeGroupList& groups) { RebuildTab(groups, index); });
}

void UpgradeWindow::RebuildTab(const UpgradeGroupList& groups, int index) {
  // Views built earlier for these same records stop drawing them.
  for (const auto& group : groups) {
    // Has to come before the new views are built, because it removes all subscribers and would cut
    // those off as well.
    if (group) group->Dispose();
  }
  if (index < 0 || static_cast<size_t>(index) >= tabs.size() || !tabs[static_cast<size_t>(index)]) return;
  engine::GameObject* container = tabs[static_cast<size_t>(index)]->container.Get();
  if (!container) return;
  DestroyChildren(container->transform());
  for (const auto& group : groups) {
    if (!group) continue;
    engine::GameObject* object = engine().Instantiate(upgradesContainerItemPrefab, engine::Vector3(0.0f),
                                                      engine::math::Identity(), &container->transform());
    if (auto* view = object ? object->GetComponent<UpgradesContainerItemView>() : nullptr) view->Construct(group);
  }
}

void UpgradeWindow::ShowTab(int index) {
  const std::array<engine::ui::Button*, 3> buttons{tabBtn1.Get(), tabBtn2.Get(), tabBtn3.Get()};
  const std::array<engine::ui::Label*, 3> labels{textBtn1.Get(), textBtn2.Get(), textBtn3.Get()};
  for (size_t i = 0; i < 3; ++i) {
    if (buttons[i] && buttons[i]->image()) buttons[i]->image()->color = kTabColor;
    if (labels[i]) labels[i]->color = engine::Color(1.0f);
  }
  // Buttons and panels have separate limits: with four tabs, index 3 highlights no button yet
  // shows the fourth panel, while -1 highlights nothing and leaves the panels hidden.
  if (index >= 0 && index <= 2) {
    const auto i = static_cast<size_t>(index);
    if (buttons[i] && buttons[i]->image()) buttons[i]->image()->color = engine::Color(1.0f);
    if (labels[i]) labels[i]->color = kSelectedLabelColor;
  }
  for (const auto& tab : tabs) Show(tab ? &tab->gameObject() : nullptr, false);
  if (index >= 0 && static_cast<size_t>(index) < tabs.size() && tabs[static_cast<size_t>(index)]) {
    Show(&tabs[static_cast<size_t>(index)]->gameObject(), true);
  }
}

}  // namespace game
