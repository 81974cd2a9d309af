/*
 * Both shortcuts give the tween manager a getter, a setter and the element's address as target.
 * The lambdas hold the element by reference, so it must outlive the tween.
 */
#include "engine/ui/UITweens.hpp"

namespace engine::ui {

Tween& SizeTo(TweenManager& tweens, RectTransform& rect, Vector2 size, float duration) {
  return tweens.Vector2To([&rect] { return rect.sizeDelta; }, [&rect](Vector2 v) { rect.SetSize(v); }, size, duration,
                          &rect);
}

Tween& ValueTo(TweenManager& tweens, Slider& slider, float value, float duration) {
  return tweens.FloatTo([&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, value,
                        duration, &slider);
}

}  // namespace engine::ui
