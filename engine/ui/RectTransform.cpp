/*
 * Computes an element's rectangle from its anchors, pivot and offsets by walking up the parents
 * until a canvas supplies its own. Nothing is cached, so a change to a parent shows in the next
 * call.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine::ui {

void RectTransform::Stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  pivot = {0.5f, 0.5f};
  anchoredPosition = Vector2(0.0f);
  sizeDelta = Vector2(-2.0f * inset);
}

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::ParentRect() const {
  if (GetComponent<Canvas>()) return Rect{};  // a canvas lays itself out
  if (const RectTransform* parent = parentRect()) {
    if (const Canvas* parentCanvas = parent->GetComponent<Canvas>()) return parentCanvas->rect();
    return parent->rect();
  }
  // Without a parent rectangle the anchors collapse onto the origin, and sizeDelta alone gives the
  // size.
  return Rect{};
}

Rect RectTransform::rect() const {
  if (const Canvas* own = GetComponent<Canvas>()) return own->rect();
  const Rect parent = ParentRect();
  // In a 200x100 parent at the origin, Stretch(10) gives anchors (0, 0) and (200, 100), size
  // 180x80, pivot point (100, 50) and low corner (10, 10).
  const Vector2 anchorLow = parent.min() + parent.size() * anchorMin;
  const Vector2 anchorHigh = parent.min() + parent.size() * anchorMax;
  const Vector2 size = anchorHigh - anchorLow + sizeDelta;
  const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
  const Vector2 low = pivotPoint - size * pivot;
  return Rect{low.x, low.y, size.x, size.y};
}

void RectTransform::SetPivotPosition(const Vector2& canvasPoint) {
  // Shifting by the difference keeps this correct for whatever anchors are set.
  const Vector2 current = rect().min() + rect().size() * pivot;
  anchoredPosition += canvasPoint - current;
}

GameObject* CreateUIObject(Engine& engine, std::string name, GameObject* parent) {
  GameObject* object = engine.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
  object->AddComponent<RectTransform>();
  return object;
}

}  // namespace engine::ui
