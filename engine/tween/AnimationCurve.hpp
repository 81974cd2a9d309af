#pragma once
// A curve of keyframes with in and out tangents, evaluated piecewise as cubic Hermite splines and
// held at its first and last values outside its keys. Used to ease tweens by a designer's curve.
#include <memory>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // From (0, 0) to (1, 1) in a straight line.
  static AnimationCurve Linear();

  // Keeps the keys ordered by time; a key at an existing time replaces it.
  void AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const;

  // 0 for a curve without keys.
  float Evaluate(float time) const;

 private:
  // Shared by copies, never changed in place (AddKey gives this curve keys of its own): a tween
  // eased by a designer's curve takes it without copying its keys.
  std::shared_ptr<const std::vector<Keyframe>> keys_;
};

}  // namespace engine
