/*
 * Carries an object along a belt path by a running distance: the start takes it from the object's
 * nearest point, each update adds to it and places the object, and a path change measures it anew.
 */
#include "engine/path/PathFollower.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

namespace {
constexpr float kFinishTime = 0.99f;
}

void PathFollower::StartFollow() {
  BezierPath* path = beltPath.Get();
  if (!path) return;
  Watch(path);
  distanceTravelled = path->ClosestDistance(transform().position());
  follow = true;
}

void PathFollower::Watch(BezierPath* path) {
  // A second StartFollow on the same path must not subscribe twice.
  if (watched_ == path) return;
  if (BezierPath* old = watched_.Get()) old->onChanged.Unsubscribe(this, &PathFollower::OnPathChanged);
  path->onChanged.Subscribe(this, &PathFollower::OnPathChanged);
  watched_ = path;
}

void PathFollower::OnPathChanged() {
  if (BezierPath* path = beltPath.Get()) distanceTravelled = path->ClosestDistance(transform().position());
}

void PathFollower::Update(float deltaTime) {
  if (!follow) return;
  BezierPath* path = beltPath.Get();
  if (!path) return;
  distanceTravelled += speed * deltaTime;
  Transform& t = transform();
  t.SetRotation(path->RotationAtDistance(distanceTravelled, endOfPathInstruction));
  t.SetPosition(path->PointAtDistance(distanceTravelled, endOfPathInstruction) + offset);
  if (path->ClosestTime(t.position()) >= kFinishTime) {
    // Cleared before the event goes out, so a handler that calls StartFollow is not switched off
    // again on return.
    follow = false;
    onFinish.Invoke(*this);
  }
}

void PathFollower::OnDestroy() {
  if (BezierPath* old = watched_.Get()) old->onChanged.Unsubscribe(this, &PathFollower::OnPathChanged);
}

}  // namespace engine
