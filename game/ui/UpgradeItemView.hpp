/*
 * Splits an upgrade row into a data object of observable fields and a component that shows them.
 * The data is shared by pointer, and the component's subscriptions link the two until Construct is
 * called again or the component is destroyed.
 */
#pragma once
// One row of an upgrade group: level, title, price, the paid and the rewarded buttons, or the
// maximum-level mark.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

struct UpgradeItemViewData {
  ReactiveData<int> level;
  ReactiveData<std::string> name;
  ReactiveData<int> price;
  ReactiveData<bool> isMaxLevel;
  ReactiveData<bool> showRewarded;
  ReactiveData<Action> upgrade;
  ReactiveData<Action> upgradeReward;

  // Drops the subscribers of all seven fields, including those that did not come from an
  // UpgradeItemView. A field added to the struct needs its line there too.
  void Dispose();
};

class UpgradeItemView : public engine::Component {
 public:
  static constexpr const char* kLevelFormat = "<color=#ABABAB>Level  <color=#414141>{0}";
  static constexpr const char* kPriceFormat = "<size=125%><sprite index=0><space=-0.3em><size=100%>{0}";

  engine::Ref<engine::ui::Label> level;
  engine::Ref<engine::ui::Label> name;
  engine::Ref<engine::ui::Label> btnPrice;
  engine::Ref<engine::ui::Button> upgrade;
  engine::Ref<engine::ui::Button> upgradeRewarded;
  engine::Ref<engine::GameObject> maxLevelPanel;

  void Construct(std::shared_ptr<UpgradeItemViewData> data);
  const std::shared_ptr<UpgradeItemViewData>& data() const { return data_; }

 protected:
  // The handlers capture this, so they must not outlive the component.
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  std::shared_ptr<UpgradeItemViewData> data_;
  ViewSubscriptions subscriptions_;
};

}  // namespace game
