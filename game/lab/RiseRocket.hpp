#pragma once
// The rocket-rise sequence: when its object starts, the silo's gates open and close again while the
// rocket rises to its end position in a puff of clouds. The map's launch pad plays it.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/fx/ParticleEffect.hpp"

namespace game {

class RiseRocket : public engine::Component {
 public:
  static constexpr float kGateSeconds = 1.0f;
  static constexpr float kRiseSeconds = 1.2f;
  static constexpr float kRiseLag = 0.2f;  // after the gates begin to open

  float delayStart = 0.0f;
  engine::Ref<engine::ParticleEffect> clouds;
  engine::Ref<engine::Transform> rocket;
  engine::Ref<engine::Transform> gateLeft;
  engine::Ref<engine::Transform> gateRight;
  engine::Ref<engine::Transform> rocketMoveToTarget;  // its local position is the rocket's end position

 protected:
  void Start() override;
};

}  // namespace game
