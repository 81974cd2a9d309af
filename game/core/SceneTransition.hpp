#pragma once
// The opening wipe of a playing scene: a silhouette picture on the screen canvas grows from nothing
// to far larger than the screen (cubic ease-in) while staying centred on a chosen object.
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class SceneTransition : public engine::Component {
 public:
  static constexpr float kSilhouetteSize = 20000.0f;

  engine::Ref<engine::ui::RectTransform> silhouette;
  engine::Ref<engine::ui::Image> silhouetteImage;
  std::vector<engine::ui::Sprite> silhouetteImages;
  float silhouetteSize = 0.0f;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Camera> camera;
  float duration = 0.0f;

  void Construct(engine::GameObject* target, float duration);
  // The wipe backwards, for leaving: the hole shrinks to nothing over seconds (cubic ease-out, the
  // opening's ease mirrored), centred on target, and the screen stays covered.
  void Close(engine::GameObject* target, float seconds);
  static constexpr float kCloseFromSize = 6000.0f;  // larger holes show no tint on any screen
  bool IsRunning() const { return tween_.IsActive(); }

 protected:
  void OnDestroy() override { tween_.Kill(); }

 private:
  void SetSprite();
  void ShowTransition();
  void CameraTarget();

  engine::TweenHandle tween_;
};

}  // namespace game
