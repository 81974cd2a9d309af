/*
 * Shakes the view through the camera's viewOffset when the character it listens to reports
 * "Launch". Shake sets the timers, replacing a shake still running, and LateUpdate turns the
 * remaining time into an offset until it reaches zero.
 */
#include "game/lab/CameraShake.hpp"

#include <cmath>

#include "game/lab/Character.hpp"

namespace game {

void CameraShake::Listen(Character* character) {
  if (!character) return;
  character_ = character;
  character->onAnimationEvent.Subscribe(this, &CameraShake::OnAnimationEvent);
}

void CameraShake::OnAnimationEvent(const std::string& value) {
  if (value == "Launch") Shake(kLaunchSeconds, kLaunchStrength);
}

void CameraShake::Shake(float seconds, float strength) {
  seconds_ = left_ = seconds;
  strength_ = strength;
  time_ = 0.0f;
}

void CameraShake::LateUpdate(float dt) {
  engine::Camera* view = camera.Get();
  if (!view) return;
  if (left_ <= 0.0f) {
    view->viewOffset = engine::Vector3(0.0f);
    return;
  }
  left_ = std::fmax(0.0f, left_ - dt);
  time_ += dt;
  const float fade = seconds_ > 0.0f ? left_ / seconds_ : 0.0f;
  // Squaring makes the shake die away quickly at first: halfway through a launch shake fade is
  // 0.5, so the amount is 0.35 * 0.25 = 0.0875.
  const float amount = strength_ * fade * fade;
  const engine::Transform& t = view->transform();
  view->viewOffset = (t.right() * std::sin(time_ * 53.0f) + t.up() * 0.6f * std::cos(time_ * 41.0f)) * amount;
}

void CameraShake::OnDestroy() {
  if (Character* character = character_.Get()) character->onAnimationEvent.Unsubscribe(this, &CameraShake::OnAnimationEvent);
}

}  // namespace game
