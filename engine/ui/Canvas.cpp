#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::ui {

namespace {
constexpr float kSmallestDrawnScale = 1e-6f;
}

float Canvas::scaleFactor() const {
  if (mode == CanvasMode::World && sizeInWorld) {
    const Camera* view = camera ? camera : Camera::Main(engine());
    if (!view) return 0.0f;
    const Vector3 point = transform().position() + worldOffset;
    const Vector3 a = view->WorldToScreenPoint(point);
    const Vector3 b = view->WorldToScreenPoint(point + view->transform().up());
    const float pixelsPerUnit = glm::length(Vector2(b.x - a.x, b.y - a.y));
    return pixelsPerUnit * std::abs(transform().lossyScale().x);
  }
  const Screen& screen = engine().screen();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.width <= 0 || screen.height <= 0) {
    return 1.0f;
  }
  return std::min(static_cast<float>(screen.width) / referenceResolution.x,
                  static_cast<float>(screen.height) / referenceResolution.y);
}

Rect Canvas::rect() const {
  const Screen& screen = engine().screen();
  const float scale = scaleFactor();
  if (scale < kSmallestDrawnScale) return Rect{};
  if (mode == CanvasMode::Screen) {
    return Rect{0.0f, 0.0f, static_cast<float>(screen.width) / scale, static_cast<float>(screen.height) / scale};
  }
  const RectTransform* own = GetComponent<RectTransform>();
  const Vector2 size = own ? own->sizeDelta : Vector2(0.0f);
  const Camera* view = camera ? camera : Camera::Main(engine());
  Vector2 center(0.0f);
  if (view) {
    const Vector3 screenPoint = view->WorldToScreenPoint(transform().position() + worldOffset);
    center = Vector2(screenPoint.x, screenPoint.y) / scale;
  }
  return Rect{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool Canvas::IsOnScreen() const {
  if (mode == CanvasMode::Screen) return true;
  if (sizeInWorld && scaleFactor() < kSmallestDrawnScale) return false;
  const Camera* view = camera ? camera : Camera::Main(engine());
  return view && view->WorldToScreenPoint(transform().position() + worldOffset).z > 0.0f;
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
