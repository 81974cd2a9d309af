#include "game/core/SceneTransition.hpp"

#include "engine/core/Engine.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

void SceneTransition::Construct(engine::GameObject* newTarget, float newDuration) {
  target = newTarget;
  duration = newDuration;
  camera = engine::Camera::Main(engine());
  silhouetteSize = kSilhouetteSize;
  SetSprite();
  ShowTransition();
}

void SceneTransition::SetSprite() {
  // Without pictures the element keeps the one it has.
  if (silhouetteImages.empty() || !silhouetteImage) return;
  const int index = engine().random().Range(0, static_cast<int>(silhouetteImages.size()));
  silhouetteImage->sprite = silhouetteImages[static_cast<size_t>(index)];
}

void SceneTransition::ShowTransition() {
  if (silhouette) silhouette->SetSize(0.0f, 0.0f);
  elapsed_ = 0.0f;
  running_ = true;
  Step(0.0f);
}

void SceneTransition::LateUpdate(float deltaTime) {
  if (!running_) return;
  elapsed_ += deltaTime;
  const float t = duration > 0.0f ? engine::math::Clamp01(elapsed_ / duration) : 1.0f;
  Step(t);
  if (t >= 1.0f) running_ = false;  // it stays at its full size
}

void SceneTransition::Step(float t) {
  const float size = silhouetteSize * t * t * t;
  if (silhouette) silhouette->SetSize(size, size);
  CameraTarget();
}

void SceneTransition::CameraTarget() {
  engine::ui::RectTransform* rect = silhouette.Get();
  if (!rect || !target || !camera) return;
  const engine::ui::Canvas* canvas = rect->canvas();
  if (!canvas) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
  rect->SetPivotPosition(canvas->ScreenToCanvas({screen.x, screen.y}));
}

}  // namespace game
