/*
 * Writes three stats as text and moves three bars toward their new values. Construct builds the
 * callbacks with two small factories, one per kind, so the six subscriptions differ only in target
 * and unit.
 */
#include "game/ui/RocketStatsWidget.hpp"

#include "engine/ui/UITweens.hpp"

namespace game {

void RocketStatsViewData::Dispose() {
  distance.UnsubscribeAll();
  radius.UnsubscribeAll();
  damage.UnsubscribeAll();
  distanceProgress.UnsubscribeAll();
  radiusProgress.UnsubscribeAll();
  damageProgress.UnsubscribeAll();
}

void RocketStatsWidget::Construct(std::shared_ptr<RocketStatsViewData> data) {
  subscriptions_.Clear();
  data_ = std::move(data);
  // The callback keeps a reference to the label field, so pass members of the widget, never
  // locals.
  const auto number = [](engine::Ref<engine::ui::Label>& label, const char* unit) {
    return [&label, unit](const float& value) {
      if (label) label->SetText(GeneralNumber(value) + unit);
    };
  };
  const auto bar = [this](engine::Ref<engine::ui::Slider>& slider, engine::TweenHandle& tween) {
    return [this, &slider, &tween](const float& value) {
      // A second value within the half second would otherwise leave two tweens driving one slider.
      tween.Kill();  // stops where it is
      if (slider) tween = engine::ui::ValueTo(engine::TweenManager::Of(engine()), *slider, value, kBarAnimationSeconds);
    };
  };
  subscriptions_.Add(data_->distance, number(distanceValue, " mi"));
  subscriptions_.Add(data_->radius, number(radiusValue, " mi"));
  subscriptions_.Add(data_->damage, number(damageValue, " hp"));
  subscriptions_.Add(data_->distanceProgress, bar(distanceProgress, distanceTween_));
  subscriptions_.Add(data_->radiusProgress, bar(radiusProgress, radiusTween_));
  subscriptions_.Add(data_->damageProgress, bar(damageProgress, damageTween_));
}

}  // namespace game
