#include "engine/path/TwoBoneIK.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// A unit vector perpendicular to axis, leaning towards lean where possible.
Vector3 BendDirection(const Vector3& axis, const Vector3& lean, const Vector3& fallback) {
  for (const Vector3& candidate : {lean, fallback, math::Up(), math::Right()}) {
    const Vector3 side = math::ProjectOnPlane(candidate, axis);
    if (math::SqrMagnitude(side) > 1e-8f) return math::Normalized(side);
  }
  return math::Forward();
}

}  // namespace

TwoBonePose SolveTwoBone(const Vector3& root, float upperLength, float lowerLength, const Vector3& target,
                         const Vector3& bendHint, const Vector3& currentMiddle) {
  const Vector3 toTarget = target - root;
  const float targetDistance = math::Magnitude(toTarget);
  const Vector3 axis = targetDistance > math::Epsilon ? toTarget / targetDistance : math::Forward();
  const Vector3 side = BendDirection(axis, bendHint - root, currentMiddle - root);

  const float reach = upperLength + lowerLength;
  const float shortest = std::fabs(upperLength - lowerLength);
  // Out of reach (too far, or too close for the bones to fold onto it): aim along the axis.
  const float d = math::Clamp(targetDistance, shortest, reach);
  // The angle at the root between the axis and the upper bone (law of cosines).
  float cosRoot = 1.0f;
  if (d > math::Epsilon && upperLength > math::Epsilon) {
    cosRoot = (upperLength * upperLength + d * d - lowerLength * lowerLength) / (2.0f * upperLength * d);
  }
  cosRoot = math::Clamp(cosRoot, -1.0f, 1.0f);
  const float sinRoot = std::sqrt(std::max(0.0f, 1.0f - cosRoot * cosRoot));

  TwoBonePose pose;
  pose.middle = root + axis * (upperLength * cosRoot) + side * (upperLength * sinRoot);
  pose.end = root + axis * d;
  pose.reached = std::fabs(targetDistance - d) <= 1e-4f * std::max(1.0f, reach);
  return pose;
}

void TwoBoneIK::Solve() {
  Transform* a = upper.Get();
  Transform* b = lower.Get();
  Transform* c = end.Get();
  Transform* goal = target.Get();
  if (!a || !b || !c || !goal) return;

  const Vector3 root = a->position();
  const Vector3 middle = b->position();
  const Vector3 tip = c->position();
  const float upperLength = math::Distance(root, middle);
  const float lowerLength = math::Distance(middle, tip);
  const Vector3 hintPoint = hint ? hint->position() : middle;
  const TwoBonePose pose = SolveTwoBone(root, upperLength, lowerLength, goal->position(), hintPoint, middle);

  // Turn the upper bone so the middle joint lands on its place, then the lower bone likewise.
  a->SetRotation(math::FromToRotation(middle - root, pose.middle - root) * a->rotation());
  const Vector3 newMiddle = b->position();
  b->SetRotation(math::FromToRotation(c->position() - newMiddle, pose.end - newMiddle) * b->rotation());
  if (matchTargetRotation) c->SetRotation(goal->rotation());
}

void TwoBoneIK::LateUpdate(float) { Solve(); }

}  // namespace engine
