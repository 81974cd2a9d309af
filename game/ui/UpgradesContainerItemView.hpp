/*
 * Holds a group's reactive record and the component that shows it. The record carries its rows as
 * shared pointers, so the code that raises a level can hold on to a row along with the group.
 */
#pragma once
// One upgrade group: icon, title, lock and its rows.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/UpgradeItemView.hpp"

namespace game {

using UpgradeItemList = std::vector<std::shared_ptr<UpgradeItemViewData>>;

struct UpgradesContainerItemViewData {
  ReactiveData<bool> isUnlocked;
  ReactiveData<std::string> name;
  ReactiveData<engine::ui::Sprite> icon;
  ReactiveData<UpgradeItemList> upgradeItemsViewData;

  // Drops subscribers of whatever origin, not just those of one view, and goes on to the rows; the
  // group's own values stay as they are.
  void Dispose();
};

// Destroys every child of a parent, last child first.
void DestroyChildren(engine::Transform& parent);

class UpgradesContainerItemView : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Label> name;
  engine::Ref<engine::GameObject> upgradeItemsContainer;
  engine::Ref<engine::GameObject> lockUpgrade;
  std::string upgradeItemViewPrefab;  // template name of a row

  void Construct(std::shared_ptr<UpgradesContainerItemViewData> data);
  const std::shared_ptr<UpgradesContainerItemViewData>& data() const { return data_; }

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  void Rebuild(const UpgradeItemList& rows);
  std::shared_ptr<UpgradesContainerItemViewData> data_;
  // Comes after data_ because members are destroyed in reverse order, and unsubscribing needs the
  // record alive.
  ViewSubscriptions subscriptions_;
};

}  // namespace game
