#pragma once
// Tween shortcuts for user-interface elements: a rectangle's size and a bar's value. The element is
// the tween's target, so destroying it ends the tween.
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

namespace engine::ui {

Tween& SizeTo(TweenManager& tweens, RectTransform& rect, Vector2 size, float duration);
Tween& ValueTo(TweenManager& tweens, Slider& slider, float value, float duration);

}  // namespace engine::ui
