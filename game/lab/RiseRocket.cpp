/*
 * Sets up the whole sequence as delayed tweens in Start, with nothing left to do per frame.
 */
#include "game/lab/RiseRocket.hpp"

#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"

namespace game {

void RiseRocket::Start() {
  auto& tweens = engine::TweenManager::Of(engine());
  for (engine::Transform* gate : {gateLeft.Get(), gateRight.Get()}) {
    if (!gate) continue;
    // Two yoyo loops of one second open and close the gate. With no start delay it is shut again
    // at 2 s, while the rocket moves from 0.2 s to 1.4 s.
    tweens.ScaleTo(*gate, engine::Vector3(0.5f, 1.0f, 0.0f), kGateSeconds)
        .SetDelay(delayStart)
        .SetLoops(2, engine::LoopType::Yoyo);
  }
  if (rocket && rocketMoveToTarget) {
    engine::Ref<engine::ParticleEffect> effect = clouds;
    tweens.LocalPositionTo(*rocket, rocketMoveToTarget->localPosition(), kRiseSeconds)
        .SetDelay(delayStart + kRiseLag)
        .OnStart([effect] {
          if (effect) effect->Play();
        });
  }
}

}  // namespace game
