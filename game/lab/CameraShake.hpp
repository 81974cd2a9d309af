#pragma once
// A short shake of the lab's camera (at the launch): the view jitters around where the follow
// camera put it and settles, without moving the camera's object.
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"

namespace game {

class Character;

class CameraShake : public engine::Component {
 public:
  static constexpr float kLaunchSeconds = 0.45f;
  static constexpr float kLaunchStrength = 0.35f;  // world units at the start

  engine::Ref<engine::Camera> camera;

  // Shakes on the character's "Launch" animation event.
  void Listen(Character* character);
  void Shake(float seconds, float strength);
  bool IsShaking() const { return left_ > 0.0f; }
  void OnAnimationEvent(const std::string& value);

 protected:
  void LateUpdate(float dt) override;
  void OnDestroy() override;

 private:
  engine::Ref<Character> character_;
  float seconds_ = 0.0f, left_ = 0.0f, strength_ = 0.0f, time_ = 0.0f;
};

}  // namespace game
