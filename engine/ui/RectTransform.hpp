#pragma once
// Layout of one user-interface element inside its parent's rectangle.
//
// Canvas units, origin at the bottom left of the canvas, y up. The anchors are fractions of the
// parent's rectangle; anchoredPosition moves the pivot away from the anchors' reference point;
// sizeDelta is what the rectangle is larger than the area between the anchors (with both anchors
// equal it is simply the size).
#include <algorithm>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {

class Canvas;

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
  }
};

// The area both share (empty, at the nearest edge, when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The smallest rectangle holding both (an empty one adds nothing).
inline Rect Union(const Rect& a, const Rect& b) {
  if (a.width <= 0.0f && a.height <= 0.0f) return b;
  if (b.width <= 0.0f && b.height <= 0.0f) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Whether they share some area (touching edges do not count).
inline bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};

  // Width and height with the anchors together (the common case: a fixed-size element).
  void SetSize(float width, float height) { sizeDelta = {width, height}; }
  void SetSize(const Vector2& size) { sizeDelta = size; }
  // Anchors, pivot and offsets in one call; stretch fills the parent.
  void SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin = min;
    anchorMax = max;
  }
  void Stretch(float inset = 0.0f);

  // The rectangle in canvas units, laid out against every parent up to the canvas.
  Rect rect() const;
  // The parent's rectangle (the canvas's own for an element directly under the canvas).
  Rect ParentRect() const;
  // Moves the element so that its pivot lands on a point in canvas units.
  void SetPivotPosition(const Vector2& canvasPoint);

  // The nearest canvas at or above this element; null when the element is not on one.
  Canvas* canvas() const;
  RectTransform* parentRect() const;
};

// A new user-interface object with a rectangle, under parent (a canvas or another element).
GameObject* CreateUIObject(Engine& engine, std::string name, GameObject* parent);

}  // namespace engine::ui
