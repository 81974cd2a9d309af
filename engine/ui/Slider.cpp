/*
 * Clamps the value, stretches the fill's anchors over that share of the bar, then notifies
 * listeners even when nothing changed.
 */
#include "engine/ui/Slider.hpp"

#include "engine/math/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void Slider::SetValue(float value) {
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
