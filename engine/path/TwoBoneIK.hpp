#pragma once
// Two-bone inverse kinematics: an upper and a lower bone (shoulder-elbow-hand, hip-knee-foot) bent
// so that the end of the chain reaches a target. The bend happens in the plane through the root, the
// target and a hint point (the elbow points towards the hint). A target out of reach stretches the
// chain straight towards it; bone lengths never change.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine {

struct TwoBonePose {
  Vector3 middle;  // where the joint between the bones goes
  Vector3 end;     // where the end of the lower bone goes
  bool reached;    // the end lies on the target
};

// Positions for a chain rooted at root with bones of the given lengths. bendHint is a world point
// the middle joint leans towards; when it lies on the line root-target, the current middle joint's
// side is kept (currentMiddle), and failing that any side perpendicular to the line.
TwoBonePose SolveTwoBone(const Vector3& root, float upperLength, float lowerLength, const Vector3& target,
                         const Vector3& bendHint, const Vector3& currentMiddle);

// Bends a chain of three transforms (upper bone, lower bone, end) each LateUpdate, after tweens and
// animations have placed the target, so the end reaches the target. The lower bone must be a
// descendant of the upper, the end of the lower.
class TwoBoneIK : public Component {
 public:
  Ref<Transform> upper;  // rotates about its own position (the shoulder)
  Ref<Transform> lower;  // the elbow
  Ref<Transform> end;    // the hand
  Ref<Transform> target;
  Ref<Transform> hint;  // optional: where the elbow points; none bends towards the chain's current side
  // Also turn the end to the target's rotation.
  bool matchTargetRotation = false;

  // Applies the solver once, now (LateUpdate calls it).
  void Solve();

 protected:
  void LateUpdate(float deltaTime) override;
};

}  // namespace engine
