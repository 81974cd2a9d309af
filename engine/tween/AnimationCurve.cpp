/*
 * Keeps keyframes sorted by time in a shared vector that is never changed in place, and
 * interpolates between neighbours with cubic Hermite curves. Adding a key builds a new vector, so
 * copies of the curve made earlier keep their old keys.
 */
#include "engine/tween/AnimationCurve.hpp"

#include <algorithm>

namespace engine {

namespace {
bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // Stable: keys of equal time stay in the order given.
  std::stable_sort(keys.begin(), keys.end(), Earlier);
  keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

AnimationCurve AnimationCurve::Linear() { return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}); }

const std::vector<Keyframe>& AnimationCurve::keys() const {
  static const std::vector<Keyframe> kNone;
  return keys_ ? *keys_ : kNone;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  std::vector<Keyframe> keys = this->keys();
  const auto at = std::lower_bound(keys.begin(), keys.end(), key, Earlier);
  if (at != keys.end() && at->time == key.time) {
    *at = key;
  } else {
    keys.insert(at, key);
  }
  keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
  const std::vector<Keyframe>& keys = this->keys();
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key strictly later than time; the clamps above leave a key on both sides.
  const auto next = std::upper_bound(keys.begin(), keys.end(), Keyframe{time}, Earlier);
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so span scales them to s. Linear() at 0.25 gives
  // 0.140625 + 0.15625 - 0.046875 = 0.25.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
