#include "engine/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
namespace {
constexpr float kOverscrollGive = 0.5f;  // a drag past an end moves the content half as far
constexpr float kEdgeBrake = 25.0f;      // a glide past an end loses its speed this fast (per second)
constexpr float kRestingSpeed = 1.0f;    // canvas units per second: slower than this, the glide ends
constexpr float kSettled = 0.5f;         // canvas units: this close to an end, the spring is done
}  // namespace

float ScrollView::maxOffset() const {
  const RectTransform* view = GetComponent<RectTransform>();
  const RectTransform* inner = content.Get();
  if (!view || !inner) return 0.0f;
  return std::max(0.0f, inner->rect().height - view->rect().height);
}

float ScrollView::PointerUnits(const Vector2& screenPixels) const {
  const RectTransform* view = GetComponent<RectTransform>();
  const Canvas* canvas = view ? view->canvas() : nullptr;
  return canvas ? canvas->ScreenToCanvas(screenPixels).y : screenPixels.y;
}

void ScrollView::BeginDrag(const Vector2& screenPixels) {
  dragging_ = true;
  dragStartY_ = pointerY_ = PointerUnits(screenPixels);
  dragStartOffset_ = offset;
  velocity = 0.0f;
}

void ScrollView::Drag(const Vector2& screenPixels) {
  if (dragging_) pointerY_ = PointerUnits(screenPixels);
}

void ScrollView::EndDrag() { dragging_ = false; }

void ScrollView::LateUpdate(float) {
  const float dt = engine().time().unscaledDeltaTime;
  const float top = maxOffset();
  if (dragging_) {
    // The content follows the finger (moving up scrolls towards the bottom), giving past an end.
    float wanted = dragStartOffset_ + (pointerY_ - dragStartY_);
    if (wanted < 0.0f) wanted *= kOverscrollGive;
    if (wanted > top) wanted = top + (wanted - top) * kOverscrollGive;
    if (dt > 0.0f) velocity = 0.5f * velocity + 0.5f * (wanted - offset) / dt;
    offset = wanted;
  } else if (dt > 0.0f) {
    offset += velocity * dt;
    const float limit = std::clamp(offset, 0.0f, top);
    if (offset != limit) {
      velocity *= std::exp(-kEdgeBrake * dt);
      offset = limit + (offset - limit) * std::exp(-3.0f * dt / std::max(elasticity, 1e-3f));
      if (std::abs(offset - limit) < kSettled) {
        offset = limit;
        velocity = 0.0f;
      }
    } else {
      velocity *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      if (std::abs(velocity) < kRestingSpeed) velocity = 0.0f;
    }
  }
  Apply();
}

void ScrollView::Apply() {
  if (RectTransform* inner = content.Get()) inner->anchoredPosition.y = offset;
}

}  // namespace engine::ui
