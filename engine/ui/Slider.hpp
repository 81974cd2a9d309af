#pragma once
// A bar that shows a value from 0 to 1 by the width of its fill.
//
// The fill is an element under the bar; the slider sets its right anchor to the value, so the
// fill spans that share of the bar. AnimateTo moves the value there over a time (ease-out
// quadratic, stepped with the game's frame time); a new animation or SetValue stops the running
// one where it is.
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
  void SetValue(float value);  // at once; clamped to 0..1
  void AnimateTo(float target, float duration);
  void StopAnimation() { animating_ = false; }
  bool IsAnimating() const { return animating_; }

 protected:
  void Update(float deltaTime) override;

 private:
  void Apply(float value);
  float value_ = 0.0f;
  bool animating_ = false;
  float from_ = 0.0f, to_ = 0.0f, elapsed_ = 0.0f, duration_ = 0.0f;
};

}  // namespace engine::ui
