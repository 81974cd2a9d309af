#include "game/ui/RocketStatsWidget.hpp"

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
  const auto number = [](engine::Ref<engine::ui::Label>& label, const char* unit) {
    return [&label, unit](const float& value) {
      if (label) label->SetText(GeneralNumber(value) + unit);
    };
  };
  const auto bar = [](engine::Ref<engine::ui::Slider>& slider) {
    return [&slider](const float& value) {
      if (slider) slider->AnimateTo(value, kBarAnimationSeconds);  // stops a running one where it is
    };
  };
  subscriptions_.Add(data_->distance, number(distanceValue, " mi"));
  subscriptions_.Add(data_->radius, number(radiusValue, " mi"));
  subscriptions_.Add(data_->damage, number(damageValue, " hp"));
  subscriptions_.Add(data_->distanceProgress, bar(distanceProgress));
  subscriptions_.Add(data_->radiusProgress, bar(radiusProgress));
  subscriptions_.Add(data_->damageProgress, bar(damageProgress));
}

}  // namespace game
