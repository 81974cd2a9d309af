#pragma once
// The launch as the lab shows it, between the button press and the map: the silo's clamps open
// in their steam, the rocket rises out of its cradle on its exhaust (RiseRocket) while the camera
// follows it, the screen closes behind it (the opening wipe run backwards) and then the map is
// asked for. Nothing the lab saves changes on the way: the player's fingers and keys are off the
// game and the rocket takes no more products.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/fx/ParticleEffect.hpp"

namespace game {

class FollowCamera;
class RiseRocket;
class RocketConstructor;
class SceneTransition;

class LiftOff : public engine::Component {
 public:
  static constexpr float kRiseAfterSeconds = 0.35f;  // the clamps stand open
  static constexpr float kTiltSeconds = 0.6f;        // the rocket turns its nose to the sky as it goes
  static constexpr float kCloseSeconds = 0.6f;       // the wipe closes over the climbing rocket
  static constexpr float kCameraSpeed = 9.0f;        // the camera keeps up with the rocket

  // Set by the template.
  engine::Ref<RocketConstructor> constructor;
  engine::Ref<engine::GameObject> rise;   // holds the RiseRocket; inactive until the lift-off
  engine::Ref<engine::Transform> rocket;  // what rises and turns
  engine::Ref<engine::Transform> nose;    // what the camera follows
  engine::Ref<engine::ParticleEffect> exhaust;
  // Set by the lab.
  engine::Ref<FollowCamera> followCamera;
  engine::Ref<SceneTransition> wipe;

  // Starts the sequence; done runs once at its end. A second call while it plays does nothing.
  void Play(std::function<void()> done);
  bool playing() const { return playing_; }
  // Seconds from the press to done.
  static float Duration(float riseDelay);

 protected:
  void OnDestroy() override;

 private:
  engine::Routine Sequence(std::function<void()> done);
  void HoldInput(bool hold);

  bool playing_ = false;
  bool holdingInput_ = false;
};

}  // namespace game
