#pragma once
// Keyframed motion of an object's own transform and its children's (the visible pose), plus
// animation events: at a clip time, a handler name and a text are sent to the object's components.
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

enum class CurveProperty { Position, Rotation, Scale };  // all local

struct VectorKey {
  float time;
  Vector3 value;
};
struct RotationKey {
  float time;
  Quaternion value;
};

// One property of one transform, found by its path of child names from the animated object
// ("" is the object itself, "Arm/Hand" a grandchild).
struct TransformCurve {
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::vector<VectorKey> vectorKeys;      // position and scale, ordered by time
  std::vector<RotationKey> rotationKeys;  // rotation, ordered by time

  // Linear between keys (spherical for rotations), held before the first and after the last.
  Vector3 SampleVector(float time) const;
  Quaternion SampleRotation(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;
  bool loop = false;
  std::vector<TransformCurve> curves;
  std::vector<AnimationEvent> events;  // any order; a pass fires them by time

  AnimationClip& AddPositionKeys(std::string path, std::vector<VectorKey> keys);
  AnimationClip& AddScaleKeys(std::string path, std::vector<VectorKey> keys);
  AnimationClip& AddRotationKeys(std::string path, std::vector<RotationKey> keys);
  AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter = "");
};

}  // namespace engine
