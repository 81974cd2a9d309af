/*
 * Plays the lift-off as one timed coroutine: Play guards the entry, then Sequence holds the input,
 * opens the silo, starts the rise, closes the wipe and calls done. Each scene reference is checked
 * before use, so a missing one skips its step while the waits still run. OnDestroy releases the
 * input hold, which therefore ends with the component at the latest.
 */
#include "game/lab/LiftOff.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/SceneTransition.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/RiseRocket.hpp"
#include "game/lab/RocketConstructor.hpp"

namespace game {

// Must equal the sum of the waits in Sequence: the second stops 0.3 s short of the rise's end and
// the third lasts 0.6 s, which leaves the 0.3 s added here.
float LiftOff::Duration(float riseDelay) {
  return kRiseAfterSeconds + riseDelay + RiseRocket::kRiseLag + RiseRocket::kRiseSeconds + 0.5f * kCloseSeconds;
}

void LiftOff::Play(std::function<void()> done) {
  if (playing_) return;
  playing_ = true;
  StartRoutine(Sequence(std::move(done)));
}

void LiftOff::OnDestroy() { HoldInput(false); }

// Fingers and keys go nowhere until the lab is left (the next scene starts with them free).
void LiftOff::HoldInput(bool hold) {
  auto* input = engine().Get<engine::Input>();
  // The flag limits the release to a capture taken here, so destroying a lift-off that never
  // played leaves another owner's capture alone.
  if (!input || hold == holdingInput_) return;
  holdingInput_ = hold;
  if (hold) {
    input->SetCapture([](const engine::InputEvent&) {});
  } else {
    input->ClearCapture();
  }
}

engine::Routine LiftOff::Sequence(std::function<void()> done) {
  HoldInput(true);
  RocketConstructor* silo = constructor.Get();
  if (silo) {
    for (const auto& station : silo->consumePlaces) {
      if (station) station->SetEnabled(false);  // nothing more is loaded into a rocket that leaves
    }
    silo->OpenGates();
    silo->OpenGatesFX();
  }
  co_await engine::WaitSeconds(kRiseAfterSeconds);

  float riseDelay = 0.0f;
  if (engine::GameObject* sequence = rise.Get()) {
    if (const auto* riser = sequence->GetComponent<RiseRocket>()) riseDelay = riser->delayStart;
    sequence->SetActive(true);  // RiseRocket plays as its object starts
  }
  if (exhaust) exhaust->Play();
  if (engine::Transform* body = rocket.Get()) {
    engine::TweenManager::Of(engine())
        .LocalRotationTo(*body, engine::Vector3(-90.0f, 0.0f, 0.0f), kTiltSeconds)
        .SetDelay(riseDelay + RiseRocket::kRiseLag)
        .SetEase(engine::Ease::InOutSine);
  }
  if (FollowCamera* view = followCamera.Get(); view && nose) {
    view->target = nose;
    view->speed = kCameraSpeed;
  }
  // Ends half a wipe early, so the rocket finishes rising when the wipe's time is half over.
  co_await engine::WaitSeconds(riseDelay + RiseRocket::kRiseLag + RiseRocket::kRiseSeconds - 0.5f * kCloseSeconds);
  if (SceneTransition* screen = wipe.Get()) screen->Close(nose ? &nose->gameObject() : nullptr, kCloseSeconds);
  co_await engine::WaitSeconds(kCloseSeconds);
  if (done) done();
}

}  // namespace game
