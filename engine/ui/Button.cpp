/*
 * Runs the click listeners on request and eases the pressed amount toward its target.
 */
#include "engine/ui/Button.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Style.hpp"

namespace engine::ui {

void Button::Click() {
  if (CanBeClicked()) onClick_.Invoke();
}

Image* Button::image() const { return GetComponent<Image>(); }

void Button::Update(float) {
  const float target = pressed_ ? 1.0f : 0.0f;
  if (pressAmount_ == target) return;
  // An exponential step gives the same easing at any frame rate, but it never quite arrives, hence
  // the snap below.
  const float follow = 1.0f - std::exp(-style::kPressSpring * engine().time().unscaledDeltaTime);
  pressAmount_ += (target - pressAmount_) * follow;
  if (std::abs(target - pressAmount_) < 0.01f) pressAmount_ = target;
}

}  // namespace engine::ui
