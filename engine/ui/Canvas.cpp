/*
 * Turns a canvas's mode, camera and object position into a scale in pixels per unit, and from that
 * its rectangle and whether it shows. Nothing is kept between calls, so each answer follows the
 * current fields, camera and window. World canvases start from their projected point, which
 * UISystem may then move or refuse room. The canvas is registered there while it is enabled.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Style.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::ui {

namespace {
constexpr float kSmallestDrawnScale = 1e-6f;
}

float Canvas::scaleFactor() const {
  if (mode == CanvasMode::World && sizeInWorld) {
    // Measures one world unit at the point's depth by projecting a step along the camera's up
    // direction. Without a camera the scale is 0, so callers must guard before dividing by it.
    const Camera* view = camera ? camera : Camera::Main(engine());
    if (!view) return 0.0f;
    const Vector3 point = transform().position() + worldOffset;
    const Vector3 a = view->WorldToScreenPoint(point);
    const Vector3 b = view->WorldToScreenPoint(point + view->transform().up());
    const float pixelsPerUnit = glm::length(Vector2(b.x - a.x, b.y - a.y));
    const float scale = std::abs(transform().lossyScale().x);
    const float inWorld = pixelsPerUnit * scale;
    if (smallestText <= 0.0f || restingScale <= 0.0f) return inWorld;
    // The floor fades in with the pop-in: at local scale 1 and restingScale 2, grown is 0.5 and
    // half the text floor applies. Above restingScale it stays at 1.
    const float grown = std::min(1.0f, std::abs(transform().localScale().x) / restingScale);
    return std::max(inWorld, style::kTextSmallest / smallestText * ScreenScale() * grown);
  }
  return ScreenScale();
}

float Canvas::ScreenScale() const {
  const Screen& screen = engine().screen();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.width <= 0 || screen.height <= 0) {
    return 1.0f;
  }
  // A 1920x1080 window with the 1080x1920 reference gives min(1.78, 0.5625) = 0.5625, so the
  // canvas is about 3413 by 1920 units.
  return std::min(static_cast<float>(screen.width) / referenceResolution.x,
                  static_cast<float>(screen.height) / referenceResolution.y);
}

Rect Canvas::rect() const {
  const Screen& screen = engine().screen();
  const float scale = scaleFactor();
  // Everything below divides by the scale, so a vanishing one must leave here with an empty
  // rectangle.
  if (scale < kSmallestDrawnScale) return Rect{};
  if (mode == CanvasMode::Screen) {
    return Rect{0.0f, 0.0f, static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
  }
  const RectTransform* own = GetComponent<RectTransform>();
  const Vector2 size = own ? own->sizeDelta : Vector2(0.0f);
  Vector2 centre(0.0f);
  if (!ProjectedPoint(centre)) return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  // UISystem works in pixels, so the size goes in multiplied by the scale and the centre is
  // divided by it afterwards.
  if (const UISystem* system = engine().Get<UISystem>()) centre = system->WorldCanvasCentre(*this, centre, size * scale);
  const Vector2 center = centre / scale;
  return Rect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool Canvas::ProjectedPoint(Vector2& pixels) const {
  const Camera* view = camera ? camera : Camera::Main(engine());
  if (!view) return false;
  const Vector3 point = view->WorldToScreenPoint(transform().position() + worldOffset);
  pixels = Vector2(point.x, point.y);
  return true;
}

bool Canvas::IsOnScreen() const {
  if (mode == CanvasMode::Screen) return true;
  if (!PointInFreeArea()) return false;
  const UISystem* system = engine().Get<UISystem>();
  return !system || system->WorldCanvasShown(*this);
}

bool Canvas::PointInFreeArea() const {
  if (sizeInWorld && scaleFactor() < kSmallestDrawnScale) return false;
  const Camera* view = camera ? camera : Camera::Main(engine());
  if (!view) return false;
  const Vector3 point = view->WorldToScreenPoint(transform().position() + worldOffset);
  const UISystem* system = engine().Get<UISystem>();
  const float top = system ? system->FreeTop() : static_cast<float>(engine().screen().height);
  // A point behind the camera can still project to x and y inside the window, so the depth has to
  // be tested too.
  return point.z > 0.0f && point.x >= 0.0f && point.x <= static_cast<float>(engine().screen().width) &&
         point.y >= 0.0f && point.y <= top;
}

Rect Canvas::CanvasToScreen(const Rect& r) const {
  const float scale = scaleFactor();
  return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

void Canvas::OnEnable() { UISystem::For(engine()).Register(this); }
void Canvas::OnDisable() {
  if (UISystem* system = engine().Get<UISystem>()) system->Unregister(this);
}

}  // namespace engine::ui
