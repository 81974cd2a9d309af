/*
 * Pairs a component that draws the panel with a record of reactive values that feeds it. The
 * window shares ownership of the record and keeps its subscriptions beside it; tab positions 0 to
 * 2 tie together the record's lists, the buttons and the entries of tabs.
 */
#pragma once
// The lab's modal upgrade panel: three tabs of upgrade groups.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/TabView.hpp"
#include "game/ui/UpgradesContainerItemView.hpp"

namespace game {

using UpgradeGroupList = std::vector<std::shared_ptr<UpgradesContainerItemViewData>>;

struct UpgradeWindowViewData {
  ReactiveData<bool> isActive;
  ReactiveData<int> activeTabIndex;
  ReactiveData<Action> close;
  ReactiveData<UpgradeGroupList> tab1Upgrades;
  ReactiveData<UpgradeGroupList> tab2Upgrades;
  ReactiveData<UpgradeGroupList> tab3Upgrades;
};

class UpgradeWindow : public engine::Component {
 public:
  static constexpr engine::Color kTabColor{146 / 255.0f, 193 / 255.0f, 241 / 255.0f, 1.0f};         // #92C1F1
  static constexpr engine::Color kSelectedLabelColor{28 / 255.0f, 34 / 255.0f, 50 / 255.0f, 1.0f};  // #1C2232

  engine::Ref<engine::ui::Button> close;
  engine::Ref<engine::ui::Button> backgroundBtn;
  engine::Ref<engine::ui::Button> tabBtn1, tabBtn2, tabBtn3;
  engine::Ref<engine::ui::Label> textBtn1, textBtn2, textBtn3;
  // Indexed by tab position; an entry may be empty, and a list shorter than three leaves the
  // remaining positions without a panel.
  std::vector<engine::Ref<TabView>> tabs;
  std::string upgradesContainerItemPrefab;  // template name of a group

  void Construct(std::shared_ptr<UpgradeWindowViewData> viewData);
  void ShowTab(int index);

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  void SubscribeTab(ReactiveData<UpgradeGroupList>& upgrades, int index);
  void RebuildTab(const UpgradeGroupList& groups, int index);
  std::shared_ptr<UpgradeWindowViewData> data_;
  // Declared after data_ so that it is destroyed first: its destructor unsubscribes from fields
  // that data_ must still keep alive.
  ViewSubscriptions subscriptions_;
};

}  // namespace game
