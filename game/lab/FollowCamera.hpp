#pragma once
// On the lab's main camera: glides after its target with a fixed offset in the physics step, and
// can be lent to a place for a short "look at this" moment, after which it returns to whatever it
// followed before.
#include <functional>

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace game {

class FollowCamera : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> target;
  float speed = 4.0f;  // share of the way to the goal per second
  engine::Vector3 offset{0.0f, 20.0f, -20.0f};
  engine::Ref<engine::Transform> prevTarget;
  float cameraSize = 0.0f;  // the orthographic size at start

  // Follows newTarget for seconds; delayed is called actionDelay seconds after the start, before at
  // once and after when the camera has been given back. Returns at once.
  void ShowNewTargetForSeconds(engine::Transform* newTarget, float seconds, float actionDelay, Action delayed = nullptr,
                               Action before = nullptr, Action after = nullptr);

 protected:
  void Awake() override;
  void FixedUpdate(float dt) override;

 private:
  engine::Routine Show(engine::Ref<engine::Transform> newTarget, float seconds, float actionDelay, Action delayed,
                       Action before, Action after);
};

}  // namespace game
