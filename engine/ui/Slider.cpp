#include "engine/ui/Slider.hpp"

#include "engine/math/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void Slider::SetValue(float value) {
  animating_ = false;
  Apply(value);
}

void Slider::AnimateTo(float target, float duration) {
  from_ = value_;
  to_ = math::Clamp01(target);
  elapsed_ = 0.0f;
  duration_ = duration;
  animating_ = duration > 0.0f;
  if (!animating_) Apply(to_);
}

void Slider::Update(float deltaTime) {
  if (!animating_) return;
  elapsed_ += deltaTime;
  const float t = math::Clamp01(elapsed_ / duration_);
  const float eased = t * (2.0f - t);
  if (t >= 1.0f) animating_ = false;
  Apply(math::LerpUnclamped(from_, to_, eased));
}

void Slider::Apply(float value) {
  value_ = math::Clamp01(value);
  if (RectTransform* fill = fillRect.Get()) {
    fill->anchorMin = {0.0f, 0.0f};
    fill->anchorMax = {value_, 1.0f};
    fill->sizeDelta = Vector2(0.0f);
    fill->anchoredPosition = Vector2(0.0f);
  }
  onValueChanged.Invoke(value_);
}

}  // namespace engine::ui
