/*
 * Holds the rocket's stats record and the widget that displays it. The numbers and the bars follow
 * separate values: the logic writes distance for the text and distanceProgress for the bar, and
 * likewise for the other two.
 */
#pragma once
// The next rocket's distance, radius and damage as numbers and as three bars.
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

struct RocketStatsViewData {
  ReactiveData<float> distance{1.0f};
  ReactiveData<float> radius{1.0f};
  ReactiveData<float> damage{1.0f};
  ReactiveData<float> distanceProgress{1.0f};
  ReactiveData<float> radiusProgress{1.0f};
  ReactiveData<float> damageProgress{1.0f};

  void Dispose();
};

class RocketStatsWidget : public engine::Component {
 public:
  // Length of a bar's slide; a newer value starts it over from where the bar stands.
  static constexpr float kBarAnimationSeconds = 0.5f;

  engine::Ref<engine::ui::Label> distanceValue, radiusValue, damageValue;
  engine::Ref<engine::ui::Slider> distanceProgress, radiusProgress, damageProgress;

  void Construct(std::shared_ptr<RocketStatsViewData> data);

 protected:
  void OnDestroy() override { subscriptions_.Clear(); }

 private:
  std::shared_ptr<RocketStatsViewData> data_;
  ViewSubscriptions subscriptions_;
  // One handle per bar, so a new radius value stops the radius bar's tween alone.
  engine::TweenHandle distanceTween_, radiusTween_, damageTween_;
};

}  // namespace game
