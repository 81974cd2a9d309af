/*
 * Declares the record the map's logic writes and the screen that follows it. The screen shares
 * ownership of the record, so it stays alive while the callbacks are bound, and OnDestroy ends the
 * subscriptions.
 */
#pragma once
// The map's screen: attack and back buttons, the aim with its dot ring, the range text, the swipe
// hint, the out-of-range message and the result panel.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/map/AimRadiusGenerator.hpp"
#include "game/ui/AttackResultWidget.hpp"

namespace game {

struct GlobalMapGameScreenViewData {
  ReactiveData<int> softCoins;
  ReactiveData<bool> showAttack;
  ReactiveData<bool> showSwipeTutor;
  ReactiveData<bool> showOutOfRangeMessage;
  ReactiveData<bool> showBack;
  ReactiveData<bool> showAim;
  ReactiveData<float> aimSize;
  ReactiveData<float> aimDotsRadius;
  ReactiveData<std::string> range;
  ReactiveData<Action> onAttack;
  ReactiveData<Action> back;
  // Made with the record, so Construct has a result record to hand to the panel without a null
  // check.
  std::shared_ptr<AttackResultViewData> attackResultViewData = std::make_shared<AttackResultViewData>();
};

class GlobalMapGameScreen : public engine::Component {
 public:
  // Follows the record's range text after a space and in grey, so that text should come without a
  // unit.
  static constexpr const char* kRangeSuffix = " <color=#818181>MILES";

  engine::Ref<engine::ui::Button> attack;
  engine::Ref<engine::ui::Button> back;
  engine::Ref<engine::GameObject> aim;
  engine::Ref<engine::GameObject> swipeTutor;
  engine::Ref<AimRadiusGenerator> aimRadiusGenerator;
  engine::Ref<AttackResultWidget> attackResultWidget;
  engine::Ref<engine::GameObject> outOfRangeMsg;
  engine::Ref<engine::ui::Label> range;

  void Construct(std::shared_ptr<GlobalMapGameScreenViewData> viewData);

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  std::shared_ptr<GlobalMapGameScreenViewData> data_;
  ViewSubscriptions subscriptions_;
  // A member rather than a local, so its buffer is kept from one range update to the next.
  std::string rangeText_;
};

}  // namespace game
