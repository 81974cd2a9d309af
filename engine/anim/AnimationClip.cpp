#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Index i such that keys[i].time <= time < keys[i + 1].time, and the blend between them.
template <class Key>
bool Bracket(const std::vector<Key>& keys, float time, size_t& i, float& blend) {
  if (keys.empty()) return false;
  if (time <= keys.front().time || keys.size() == 1) {
    i = 0;
    blend = 0.0f;
    return true;
  }
  if (time >= keys.back().time) {
    i = keys.size() - 1;
    blend = 0.0f;
    return true;
  }
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  i = static_cast<size_t>(next - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  blend = span > 0.0f ? (time - keys[i].time) / span : 0.0f;
  return true;
}
}  // namespace

Vector3 TransformCurve::SampleVector(float time) const {
  size_t i = 0;
  float blend = 0.0f;
  if (!Bracket(vectorKeys, time, i, blend)) return Vector3(0.0f);
  if (blend == 0.0f) return vectorKeys[i].value;
  return math::LerpUnclamped(vectorKeys[i].value, vectorKeys[i + 1].value, blend);
}

Quaternion TransformCurve::SampleRotation(float time) const {
  size_t i = 0;
  float blend = 0.0f;
  if (!Bracket(rotationKeys, time, i, blend)) return math::Identity();
  if (blend == 0.0f) return rotationKeys[i].value;
  return math::Slerp(rotationKeys[i].value, rotationKeys[i + 1].value, blend);
}

AnimationClip& AnimationClip::AddPositionKeys(std::string path, std::vector<VectorKey> keys) {
  curves.push_back({std::move(path), CurveProperty::Position, std::move(keys), {}});
  return *this;
}

AnimationClip& AnimationClip::AddScaleKeys(std::string path, std::vector<VectorKey> keys) {
  curves.push_back({std::move(path), CurveProperty::Scale, std::move(keys), {}});
  return *this;
}

AnimationClip& AnimationClip::AddRotationKeys(std::string path, std::vector<RotationKey> keys) {
  curves.push_back({std::move(path), CurveProperty::Rotation, {}, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
  events.push_back({time, std::move(functionName), std::move(stringParameter)});
  return *this;
}

}  // namespace engine
