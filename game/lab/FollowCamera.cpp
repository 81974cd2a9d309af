/*
 * Closes a share of the gap to the target plus offset in each physics step, while a coroutine can
 * swap the target for a timed look elsewhere and put it back, so both the departure and the return
 * are glides rather than cuts.
 */
#include "game/lab/FollowCamera.hpp"

#include <utility>

#include "engine/core/Engine.hpp"

namespace game {

void FollowCamera::Awake() {
  if (!camera) camera = GetComponent<engine::Camera>();
  if (engine::Camera* view = camera.Get()) cameraSize = view->orthographicSize;
}

void FollowCamera::FixedUpdate(float dt) {
  engine::Transform* followed = target.Get();
  if (!followed) return;
  const engine::Vector3 goal = followed->position() + offset;
  // With speed 4 and a step of 0.02 s the share is 0.08, so a gap of 10 units shrinks to 9.2, then
  // to about 8.46.
  transform().SetPosition(engine::math::Lerp(transform().position(), goal, speed * dt));
}

void FollowCamera::ShowNewTargetForSeconds(engine::Transform* newTarget, float seconds, float actionDelay,
                                           Action delayed, Action before, Action after) {
  StartRoutine(Show(newTarget, seconds, actionDelay, std::move(delayed), std::move(before), std::move(after)));
}

engine::Routine FollowCamera::Show(engine::Ref<engine::Transform> newTarget, float seconds, float actionDelay,
                                   Action delayed, Action before, Action after) {
  prevTarget = target;
  const engine::Ref<engine::Transform> restore = prevTarget;
  target = newTarget;
  if (before) before();
  co_await engine::WaitSeconds(actionDelay);
  if (delayed) delayed();
  // The first wait counts towards the total: 3 seconds with an actionDelay of 1 waits 1, then 2.
  co_await engine::WaitSeconds(seconds - actionDelay);
  target = restore;
  if (after) after();
}

}  // namespace game
