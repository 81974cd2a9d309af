#include "engine/tween/Tween.hpp"

#include <cmath>

namespace engine {

Tween::Tween(float duration, Ease ease) : duration_(duration > 0.0f ? duration : 0.0f), ease_(ease) {}

Tween::~Tween() = default;

Tween& Tween::SetDelay(float seconds) {
  delay_ = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  curve_.reset();
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  curve_ = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  loops_ = count == 0 ? 1 : count;
  loopType_ = type;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  targetLife_ = target ? target->LifeToken().get() : nullptr;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnWaypoint(std::function<void(int)> callback) {
  onWaypoint_ = std::move(callback);
  return *this;
}

bool Tween::Animates(const Object& object) const {
  return hasTarget_ && target_.Get() && targetLife_ == object.LifeToken().get();
}

bool Tween::TargetGone() const { return hasTarget_ && !target_.Get(); }

void Tween::ReportWaypoint(int index) {
  if (onWaypoint_) onWaypoint_(index);
}

float Tween::Eased(float progress) const { return curve_ ? curve_->Evaluate(progress) : Evaluate(ease_, progress); }

void Tween::ApplyLoop(int loop, float progress) {
  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  Apply(backwards ? Eased(1.0f - progress) : Eased(progress));
}

bool Tween::EnsureBegun() {
  if (begun_) return true;
  begun_ = true;
  Begin();
  if (onStart_) onStart_();
  return !killed_;
}

void Tween::Advance(float deltaTime) {
  if (killed_ || paused_) return;
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  if (delayElapsed_ < delay_) {
    delayElapsed_ += deltaTime;
    if (delayElapsed_ < delay_) return;
    deltaTime = delayElapsed_ - delay_;
  }
  if (!EnsureBegun()) return;

  elapsed_ += deltaTime;
  // Whole loops that ended in this step (several when the frame is long or the loops are short).
  while (elapsed_ >= duration_) {
    ++completedLoops_;
    const bool last = loops_ > 0 && completedLoops_ >= loops_;
    ApplyLoop(completedLoops_ - 1, 1.0f);
    if (last) {
      if (onUpdate_) onUpdate_();
      if (!killed_ && onStepComplete_) onStepComplete_();
      if (killed_) return;
      killed_ = true;
      if (onComplete_) onComplete_();
      return;
    }
    if (onStepComplete_) onStepComplete_();
    if (killed_ || paused_) return;
    if (duration_ <= 0.0f) {  // a looping tween without length would never leave this step
      elapsed_ = 0.0f;
      return;
    }
    elapsed_ -= duration_;
  }
  ApplyLoop(completedLoops_, elapsed_ / duration_);
  if (onUpdate_) onUpdate_();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    return;
  }
  killed_ = true;
}

void Tween::Complete() {
  if (killed_) return;
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  if (!EnsureBegun()) return;
  const int lastLoop = loops_ > 0 ? loops_ - 1 : completedLoops_;
  completedLoops_ = lastLoop + 1;
  ApplyLoop(lastLoop, 1.0f);
  killed_ = true;
  if (onComplete_) onComplete_();
}

void Tween::Rewind(bool includeDelay) {
  if (killed_) return;
  paused_ = true;
  elapsed_ = 0.0f;
  completedLoops_ = 0;
  delayElapsed_ = includeDelay ? 0.0f : delay_;
  if (!begun_ || TargetGone()) return;
  ApplyLoop(0, 0.0f);
}

}  // namespace engine
