/*
 * Drives a tween's life: settings, delay, begin, loops, callbacks and end. Each step passes from
 * Advance through ApplyLoop, which handles direction and easing, to the subclass's Apply. Ending
 * only sets killed_, and since callbacks may set it too, the code reads it again after calls that
 * could end the tween.
 */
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
  curve_ = AnimationCurve();
  curved_ = false;
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  curve_ = curve;  // shares the curve's keys
  curved_ = true;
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

// Null clears the token; such a tween is not stopped by an object's destruction and matches no
// object in Animates.
Tween& Tween::SetTarget(Object* target) {
  targetLife_ = target ? target->LifeToken() : nullptr;
  return *this;
}

Tween::Callbacks& Tween::callbacks() {
  if (!callbacks_) callbacks_ = std::make_unique<Callbacks>();
  return *callbacks_;
}

Tween& Tween::OnStart(InlineCallback<void()> callback) {
  callbacks().onStart = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(InlineCallback<void()> callback) {
  callbacks().onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(InlineCallback<void()> callback) {
  callbacks().onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(InlineCallback<void()> callback) {
  callbacks().onComplete = std::move(callback);
  return *this;
}
Tween& Tween::OnWaypoint(InlineCallback<void(int)> callback) {
  callbacks().onWaypoint = std::move(callback);
  return *this;
}

bool Tween::Animates(const Object& object) const {
  return targetLife_ && targetLife_->alive && targetLife_ == object.LifeToken();
}

bool Tween::TargetGone() const { return targetLife_ && !targetLife_->alive; }

void Tween::ReportWaypoint(int index) {
  if (callbacks_ && callbacks_->onWaypoint) callbacks_->onWaypoint(index);
}

void Tween::Call(InlineCallback<void()> Callbacks::*which) {
  if (callbacks_ && (*callbacks_).*which) ((*callbacks_).*which)();
}

float Tween::Eased(float progress) const { return curved_ ? curve_.Evaluate(progress) : Evaluate(ease_, progress); }

// Loops count from 0, so yoyo runs the odd ones backwards. Progress is reversed before easing:
// InQuad in loop 1 at 0.25 gives 0.75 squared, 0.5625, retracing the way out.
void Tween::ApplyLoop(int loop, float progress) {
  const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
  Apply(backwards ? Eased(1.0f - progress) : Eased(progress));
}

// begun_ is set before the calls, so a callback that completes the tween does not begin it again.
// False means OnStart ended it.
bool Tween::EnsureBegun() {
  if (begun_) return true;
  begun_ = true;
  Begin();
  Call(&Callbacks::onStart);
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
    // Time beyond the delay goes to the animation: with a delay of 0.5 and steps of 0.3, the
    // second step passes on 0.1.
    deltaTime = delayElapsed_ - delay_;
  }
  if (!EnsureBegun()) return;

  // With a duration of 0.2, 0.15 elapsed and a step of 0.3, two loops end and 0.05 is left,
  // progress 0.25.
  elapsed_ += deltaTime;
  // Whole loops that ended in this step (several when the frame is long or the loops are short).
  while (elapsed_ >= duration_) {
    ++completedLoops_;
    const bool last = loops_ > 0 && completedLoops_ >= loops_;
    ApplyLoop(completedLoops_ - 1, 1.0f);
    if (last) {
      Call(&Callbacks::onUpdate);
      if (!killed_) Call(&Callbacks::onStepComplete);
      if (killed_) return;
      // Marked before the callback, so inside OnComplete the tween already counts as ended and
      // Kill or Complete does nothing.
      killed_ = true;
      Call(&Callbacks::onComplete);
      return;
    }
    Call(&Callbacks::onStepComplete);
    if (killed_ || paused_) return;
    if (duration_ <= 0.0f) {  // a looping tween without length would never leave this step
      elapsed_ = 0.0f;
      return;
    }
    elapsed_ -= duration_;
  }
  ApplyLoop(completedLoops_, elapsed_ / duration_);
  Call(&Callbacks::onUpdate);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    return;
  }
  killed_ = true;
}

// Works during the delay too, beginning the tween first. An endless tween ends with its current
// loop, and a yoyo of two loops lands on its start value. OnUpdate and OnStepComplete are not
// called.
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
  Call(&Callbacks::onComplete);
}

void Tween::Rewind(bool includeDelay) {
  if (killed_) return;
  paused_ = true;
  elapsed_ = 0.0f;
  completedLoops_ = 0;
  delayElapsed_ = includeDelay ? 0.0f : delay_;
  // Before the tween has begun there is no start value to put back. Afterwards the one first read
  // is kept, as Begin is not run again.
  if (!begun_ || TargetGone()) return;
  ApplyLoop(0, 0.0f);
}

}  // namespace engine
