/*
 * Animates the size of a silhouette image to open or close a scene while keeping it centred on an
 * object. Opening and closing share one tween handle, so starting either stops the other. Each
 * tween update calls CameraTarget, which follows the object as it or the camera moves.
 */
#include "game/core/SceneTransition.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UITweens.hpp"

namespace game {

void SceneTransition::Construct(engine::GameObject* newTarget, float newDuration) {
  target = newTarget;
  duration = newDuration;
  // Set before ShowTransition, which places the silhouette at once and needs target and camera for
  // it.
  camera = engine::Camera::Main(engine());
  silhouetteSize = kSilhouetteSize;
  SetSprite();
  ShowTransition();
}

void SceneTransition::Close(engine::GameObject* newTarget, float seconds) {
  engine::ui::RectTransform* rect = silhouette.Get();
  if (!rect) return;
  if (newTarget) target = newTarget;
  if (!camera) camera = engine::Camera::Main(engine());
  // The end of an opening switches the image off, so closing has to switch it on again.
  if (engine::ui::Image* image = silhouetteImage.Get()) image->SetEnabled(true);
  // A wipe fully open at 20000 closes from 6000; one interrupted at 1500 closes from 1500, so the
  // hole does not jump outward.
  const float from = std::min(rect->sizeDelta.x, kCloseFromSize);
  rect->SetSize(from, from);
  tween_.Kill();
  tween_ = engine::ui::SizeTo(engine::TweenManager::Of(engine()), *rect, {0.0f, 0.0f}, seconds)
               .SetEase(engine::Ease::OutCubic)
               .OnUpdate([this] { CameraTarget(); });
  CameraTarget();
}

void SceneTransition::SetSprite() {
  // Without pictures the element keeps the one it has.
  if (silhouetteImages.empty() || !silhouetteImage) return;
  const int index = engine().random().Range(0, static_cast<int>(silhouetteImages.size()));
  silhouetteImage->sprite = silhouetteImages[static_cast<size_t>(index)];
}

void SceneTransition::ShowTransition() {
  engine::ui::RectTransform* rect = silhouette.Get();
  if (!rect) return;
  rect->SetSize(0.0f, 0.0f);
  if (engine::ui::Image* image = silhouetteImage.Get()) image->SetEnabled(true);
  tween_.Kill();
  // Grown past the screen the silhouette shows nothing: it is switched off rather than drawn on.
  tween_ = engine::ui::SizeTo(engine::TweenManager::Of(engine()), *rect, {silhouetteSize, silhouetteSize}, duration)
               .SetEase(engine::Ease::InCubic)
               .OnUpdate([this] { CameraTarget(); })
               .OnComplete([this] {
                 if (engine::ui::Image* image = silhouetteImage.Get()) image->SetEnabled(false);
               });
  CameraTarget();
}

void SceneTransition::CameraTarget() {
  engine::ui::RectTransform* rect = silhouette.Get();
  // Without any one of these the silhouette stays where it is, though its size goes on changing.
  if (!rect || !target || !camera) return;
  const engine::ui::Canvas* canvas = rect->canvas();
  if (!canvas) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
  rect->SetPivotPosition(canvas->ScreenToCanvas({screen.x, screen.y}));
}

}  // namespace game
