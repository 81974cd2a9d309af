#pragma once
// A bar that shows a value from 0 to 1 by the width of its fill.
//
// The fill is an element under the bar; the slider sets its right anchor to the value, so the fill
// spans that share of the bar. Animate it with ValueTo (UITweens.hpp).
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine::ui {

class RectTransform;

class Slider : public Component {
 public:
  Ref<RectTransform> fillRect;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);  // clamped to 0..1

 private:
  float value_ = 0.0f;
};

}  // namespace engine::ui
