/*
 * Makes tweens of values, rotations, punches, jumps and paths, then steps and frees them. The
 * factories wrap a getter and setter, or a transform, in a Tween subclass and pass it to Adopt,
 * which stores it and binds its target. Start values are read when a tween begins, not when it is
 * made, so settings chained on the returned reference still count. Advance runs the tweens in the
 * order they were made and then sweeps out ended ones. Ending a tween elsewhere only marks it,
 * which lets callbacks make or end tweens during a step.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"

namespace engine {

namespace {

// t may lie outside 0..1 for overshooting eases and then extrapolates: from 0 to 10, t = 1.1 gives
// 11.
template <class T>
T Mix(const T& a, const T& b, float t) {
  return (1.0f - t) * a + t * b;  // exact at both ends
}
// Chosen over the template for rotations, where a component-wise mix would not keep unit length.
// The ends are returned as given, without rounding from the slerp.
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
  if (t == 1.0f) return b;
  return t == 0.0f ? a : math::SlerpUnclamped(a, b, t);
}

template <class T>
T Offset(const T& start, const T& by) {
  return start + by;
}
// Quaternion products depend on their order: start * by turns about the start's own axes, by *
// start would turn about the outer ones.
Quaternion Offset(const Quaternion& start, const Quaternion& by) { return start * by; }

// Getter/setter tween of one value type.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration, Ease ease)
      : Tween(duration, ease), get_(std::move(get)), set_(std::move(set)), given_(end) {}

 protected:
  // The given end stays apart from end_ because SetRelative is called after construction; only
  // here is it known whether given_ is an end or an offset.
  void Begin() override {
    start_ = get_();
    end_ = relative_ ? Offset(start_, given_) : given_;
  }
  void Apply(float eased) override { set_(Mix(start_, end_, eased)); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T given_, start_{}, end_{};
};

// Rotation through its Euler angles, so that turns beyond 360 degrees are kept.
class EulerTween final : public Tween {
 public:
  EulerTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 end, float duration,
             Ease ease)
      : Tween(duration, ease), get_(std::move(get)), set_(std::move(set)), given_(end) {}

 protected:
  // Relative turns add angle by angle, so a start of 90 on y with 360 given ends at 450 and makes
  // a full turn. A quaternion end could not tell 450 from 90.
  void Begin() override {
    start_ = math::EulerAngles(get_());
    end_ = relative_ ? start_ + given_ : given_;
  }
  void Apply(float eased) override { set_(math::Euler(Mix(start_, end_, eased))); }

 private:
  std::function<Quaternion()> get_;
  std::function<void(Quaternion)> set_;
  Vector3 given_, start_{0.0f}, end_{0.0f};
};

// Offset of a punch at progress t as a share of the punch: swing k of n goes out to (1 - k/n) and to
// -elasticity x (1 - k/n) on the other side; 0 at both ends.
float PunchShare(float t, int swings, float elasticity) {
  // With 4 swings, t = 0.3125 gives phase 1.25: swing 1, amplitude 0.75, sine 1, so 0.75. At t =
  // 0.4375 the sine is -1, and an elasticity of 0.5 makes it -0.375.
  const float phase = t * static_cast<float>(swings);
  const float k = std::floor(phase);
  // At t = 1 the phase equals swings; returning 0 brings the value back to the start without the
  // sine's rounding error.
  if (k >= static_cast<float>(swings) || phase <= 0.0f) return 0.0f;
  const float amplitude = 1.0f - k / static_cast<float>(swings);
  const float s = std::sin(2.0f * math::Pi * (phase - k));
  return s >= 0.0f ? s * amplitude : s * amplitude * elasticity;
}

class PunchTween final : public Tween {
 public:
  // vibrato counts swings per second: 10 over 0.25 seconds is 2.5, rounded to 3, and 10 over 0.1
  // seconds is 1, raised to 2. Linear easing gives the swings equal length unless SetEase changes
  // it.
  PunchTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration, int vibrato,
             float elasticity)
      : Tween(duration, Ease::Linear),
        get_(std::move(get)),
        set_(std::move(set)),
        punch_(punch),
        swings_(std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)))),
        elasticity_(math::Clamp01(elasticity)) {}

 protected:
  void Begin() override { start_ = get_(); }
  // The punch is an offset from the start already, so SetRelative makes no difference here.
  void Apply(float eased) override { set_(start_ + punch_ * PunchShare(eased, swings_, elasticity_)); }

 private:
  std::function<Vector3()> get_;
  std::function<void(Vector3)> set_;
  Vector3 punch_, start_{0.0f};
  int swings_;
  float elasticity_;
};

class JumpTween final : public Tween {
 public:
  JumpTween(Transform& transform, bool local, Vector3 end, float power, int jumps, float duration, bool snapping)
      : Tween(duration, Ease::Linear),
        transform_(&transform),
        local_(local),
        end_(end),
        power_(power),
        jumps_(std::max(1, jumps)),
        snapping_(snapping) {}

 protected:
  // The start is read in the same space that Apply writes, so a relative end is an offset in that
  // space.
  void Begin() override {
    start_ = local_ ? transform_->localPosition() : transform_->position();
    if (relative_) end_ += start_;
  }
  void Apply(float eased) override {
    Vector3 p = Mix(start_, end_, eased);
    const float along = eased * static_cast<float>(jumps_);
    // Fraction of the current jump. With 2 jumps, eased 0.25 gives u = 0.5, the top of the first,
    // and eased 0.5 gives u = 0, back on the line. From 1 on it stays 0, so no further arc starts.
    const float u = eased >= 1.0f ? 0.0f : along - std::floor(along);
    // 4u(1 - u) is 0 at both ends of a jump and 1 in the middle, so power is the height above the
    // straight line.
    p.y += power_ * 4.0f * u * (1.0f - u);
    // Rounds the whole position, arc and end included: a snapped jump to x = 2.4 lands on 2.
    if (snapping_) p = glm::round(p);
    if (local_) {
      transform_->SetLocalPosition(p);
    } else {
      transform_->SetPosition(p);
    }
  }

 private:
  Transform* transform_;
  bool local_;
  Vector3 end_, start_{0.0f};
  float power_;
  int jumps_;
  bool snapping_;
};

// Relies on TweenAxis listing X, Y and Z in the order of the vector's components.
float& AxisOf(Vector3& v, TweenAxis axis) { return v[static_cast<int>(axis)]; }

}  // namespace

TweenManager& TweenManager::Of(Engine& engine) {
  if (TweenManager* existing = engine.Get<TweenManager>()) return *existing;
  return engine.Add<TweenManager>();
}

void TweenManager::OnStage(FrameStage stage, Engine& engine) {
  if (stage != FrameStage::Tweens) return;
  Advance(engine.time().deltaTime, engine.time().unscaledDeltaTime);
}

// Callbacks may add to tweens_ and make it reallocate, so the loop goes by index up to the count
// taken at the start. The Tween reference stays valid, since each tween has its own heap block.
// Call this from outside tween callbacks, because its Sweep would free an ended tween that is
// still running one.
void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
  bool ended = false;
  // Tweens made by callbacks during this step begin with the next one.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween& tween = *tweens_[i];
    tween.Advance(tween.unscaled_ ? unscaledDeltaTime : deltaTime);
    ended = ended || tween.killed_;  // also those ended since the last step
  }
  if (ended) Sweep();
}

// Ended tweens are freed only here, never while one of them may still be running a callback.
void TweenManager::Sweep() {
  // remove_if keeps the order of the remaining tweens, so where two write the same value, the
  // later made still has the last word.
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->killed_; }),
                tweens_.end());
}

// Returns the concrete type, which lets PathTo hand out a PathTween. The reference is taken before
// the pointer moves into the list and stays good until Sweep frees the tween.
template <class T>
T& TweenManager::Adopt(std::unique_ptr<T> tween, Object* target) {
  T& ref = *tween;
  ref.SetTarget(target);
  tweens_.push_back(std::move(tween));
  ++createdCount_;
  return ref;
}

// defaultEase is read here, so changing it later leaves existing tweens as they are. Without a
// target the tween is not found by Kill(object), and whatever the getter and setter use must
// outlive it.
Tween& TweenManager::FloatTo(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                             Object* target) {
  return Adopt(std::make_unique<ValueTween<float>>(std::move(get), std::move(set), end, duration, defaultEase), target);
}

Tween& TweenManager::Vector2To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                               float duration, Object* target) {
  return Adopt(std::make_unique<ValueTween<Vector2>>(std::move(get), std::move(set), end, duration, defaultEase),
               target);
}

Tween& TweenManager::Vector3To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                               float duration, Object* target) {
  return Adopt(std::make_unique<ValueTween<Vector3>>(std::move(get), std::move(set), end, duration, defaultEase),
               target);
}

Tween& TweenManager::ColorTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                             Object* target) {
  return Adopt(std::make_unique<ValueTween<Color>>(std::move(get), std::move(set), end, duration, defaultEase), target);
}

Tween& TweenManager::QuaternionTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                                  float duration, Object* target) {
  // Slerp needs unit quaternions, so the end, or the offset of a relative tween, is normalized
  // first.
  return Adopt(std::make_unique<ValueTween<Quaternion>>(std::move(get), std::move(set), glm::normalize(end), duration,
                                                        defaultEase),
               target);
}

Tween& TweenManager::EulerTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endDegrees,
                             float duration, RotateMode mode, Object* target) {
  // Shortest keeps only the end orientation, so 720 on y equals 0 and adds no turns. The modes
  // also differ for relative tweens: this one multiplies rotations, the other adds angles.
  if (mode == RotateMode::Shortest)
    return QuaternionTo(std::move(get), std::move(set), math::Euler(endDegrees), duration, target);
  return Adopt(std::make_unique<EulerTween>(std::move(get), std::move(set), endDegrees, duration, defaultEase), target);
}

Tween& TweenManager::PunchVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
                                  float duration, int vibrato, float elasticity, Object* target) {
  return Adopt(std::make_unique<PunchTween>(std::move(get), std::move(set), punch, duration, vibrato, elasticity),
               target);
}

Tween& TweenManager::PositionTo(Transform& t, Vector3 end, float duration) {
  // The lambdas hold the transform by reference. Passing it as the target as well is what stops
  // the tween before it calls them on a destroyed transform; the other shortcuts rely on the same
  // pairing.
  return Vector3To([&t] { return t.position(); }, [&t](Vector3 v) { t.SetPosition(v); }, end, duration, &t);
}

Tween& TweenManager::LocalPositionTo(Transform& t, Vector3 end, float duration) {
  return Vector3To([&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, end, duration, &t);
}

Tween& TweenManager::LocalPositionTo(Transform& t, TweenAxis axis, float end, float duration) {
  return FloatTo([&t, axis] { return t.localPosition()[static_cast<int>(axis)]; },
                 [&t, axis](float v) {
                   // Reads the position afresh each step and replaces one component, so other
                   // tweens or game code can move the other axes meanwhile.
                   Vector3 p = t.localPosition();
                   AxisOf(p, axis) = v;
                   t.SetLocalPosition(p);
                 },
                 end, duration, &t);
}

Tween& TweenManager::RotationTo(Transform& t, Quaternion end, float duration) {
  return QuaternionTo([&t] { return t.rotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, end, duration, &t);
}

Tween& TweenManager::LocalRotationTo(Transform& t, Quaternion end, float duration) {
  return QuaternionTo([&t] { return t.localRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); }, end, duration,
                      &t);
}

Tween& TweenManager::RotationTo(Transform& t, Vector3 endDegrees, float duration, RotateMode mode) {
  return EulerTo([&t] { return t.rotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, endDegrees, duration, mode,
                 &t);
}

Tween& TweenManager::LocalRotationTo(Transform& t, Vector3 endDegrees, float duration, RotateMode mode) {
  return EulerTo([&t] { return t.localRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); }, endDegrees,
                 duration, mode, &t);
}

Tween& TweenManager::ScaleTo(Transform& t, Vector3 end, float duration) {
  return Vector3To([&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, end, duration, &t);
}

Tween& TweenManager::ScaleTo(Transform& t, TweenAxis axis, float end, float duration) {
  return FloatTo([&t, axis] { return t.localScale()[static_cast<int>(axis)]; },
                 [&t, axis](float v) {
                   // As with a single position axis, the other two components keep whatever they
                   // hold at this step.
                   Vector3 s = t.localScale();
                   AxisOf(s, axis) = v;
                   t.SetLocalScale(s);
                 },
                 end, duration, &t);
}

// Punch is added to the scale: from 1, a punch of 0.2 with 10 swings peaks at 1.2, then 1.18. A
// punch begun during another takes the displaced scale as its start, so complete the running one
// first.
Tween& TweenManager::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return PunchVector3([&t] { return t.localScale(); }, [&t](Vector3 v) { t.SetLocalScale(v); }, punch, duration,
                      vibrato, elasticity, &t);
}

// Works on the local position, so the object still follows its parent while it shakes.
Tween& TweenManager::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return PunchVector3([&t] { return t.localPosition(); }, [&t](Vector3 v) { t.SetLocalPosition(v); }, punch, duration,
                      vibrato, elasticity, &t);
}

Tween& TweenManager::Jump(Transform& t, Vector3 end, float power, int jumps, float duration, bool snapping) {
  return Adopt(std::make_unique<JumpTween>(t, false, end, power, jumps, duration, snapping), &t);
}

Tween& TweenManager::LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration, bool snapping) {
  return Adopt(std::make_unique<JumpTween>(t, true, end, power, jumps, duration, snapping), &t);
}

// SetLookAhead exists only on PathTween, while the Tween setters return Tween&, so it has to come
// first in a chain.
PathTween& TweenManager::PathTo(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type) {
  return Adopt(std::make_unique<PathTween>(t, std::move(waypoints), type, duration, defaultEase), &t);
}

// Tweens that ended earlier may still be in the list and are not counted again. Those killed here
// stay until the next Advance sweeps them, which keeps this usable from a tween's own callback.
int TweenManager::Kill(const Object& target, bool complete) {
  int count = 0;
  // Only those present now: completing one may make new ones (a follow-up move), which stay.
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) {
    Tween& tween = *tweens_[i];
    if (tween.IsActive() && tween.Animates(target)) {
      tween.Kill(complete);
      ++count;
    }
  }
  return count;
}

// Stops tweens where they stand, without jumping to their ends or calling OnComplete.
void TweenManager::KillAll() {
  for (size_t i = 0, n = tweens_.size(); i < n; ++i) tweens_[i]->Kill();
}

// Goes by the flag and not by the list's size, as ended tweens remain listed until the next sweep.
// A tween whose target was destroyed still counts until a step notices it.
size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->IsActive(); }));
}

}  // namespace engine
