#pragma once
// One timed animation of a value. A tween waits out its delay, reads its start value, then moves
// the value towards its end over its duration, eased, once or in loops. Tweens are made and owned by
// the TweenManager (TweenManager.hpp); a Tween& is good for chaining settings right away, and a
// TweenHandle is what to keep: it answers "inactive" once the tween has ended.
//
//   TweenHandle shake = tweens.PunchScale(view, {0, -0.15f, 0}, 1.0f, 6, 0.1f).SetDelay(0.25f);
//   ...
//   shake.Rewind(false);  // safe also after the tween ended
#include <functional>
#include <memory>

#include "engine/core/InlineCallback.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Pool.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

enum class LoopType {
  Restart,  // every loop runs from the start to the end
  Yoyo,     // every second loop runs back from the end to the start
};

class Tween : public Object {
 public:
  ~Tween() override;

  // Settings: give them before the tween begins (right after making it).
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetEase(const AnimationCurve& curve);                    // eased progress = curve(progress)
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // a count below 0 loops forever
  // The end value is an offset from the start value (a rotation is applied after the start).
  Tween& SetRelative(bool relative = true);
  // Advances on the frame's unscaled time (it keeps running while the game's time scale is 0).
  Tween& SetUnscaledTime(bool unscaled = true);
  // The object the tween animates: when it is destroyed the tween stops without touching it.
  Tween& SetTarget(Object* target);

  Tween& OnStart(InlineCallback<void()> callback);         // when it begins, after its delay
  Tween& OnUpdate(InlineCallback<void()> callback);        // after every step that moved the value
  Tween& OnStepComplete(InlineCallback<void()> callback);  // at the end of every loop
  Tween& OnComplete(InlineCallback<void()> callback);      // at the end of the last loop
  Tween& OnWaypoint(InlineCallback<void(int)> callback);   // paths: the index of each waypoint passed

  // Stops the tween where it stands; with complete, it first jumps to its end (and calls OnComplete).
  void Kill(bool complete = false);
  // Jumps to the end of its last loop, calls OnComplete and ends.
  void Complete();
  // Back to the start value and paused; with includeDelay it waits out its delay again after Play.
  void Rewind(bool includeDelay = true);
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  int completedLoops() const { return completedLoops_; }
  bool unscaledTime() const { return unscaled_; }
  // Same object as the target, where a game object and its transform count as one.
  bool Animates(const Object& object) const;

 protected:
  Tween(float duration, Ease ease);

  // Reads the start value; called once, when the tween begins.
  virtual void Begin() = 0;
  // Puts the value at eased progress (0 start, 1 end, beyond for overshooting eases).
  virtual void Apply(float eased) = 0;
  void ReportWaypoint(int index);

  bool relative_ = false;

 private:
  friend class TweenManager;

  void Advance(float deltaTime);
  bool TargetGone() const;
  bool EnsureBegun();
  void ApplyLoop(int loop, float progress);
  float Eased(float progress) const;

  float duration_;
  float delay_ = 0.0f;
  float delayElapsed_ = 0.0f;
  float elapsed_ = 0.0f;  // in the current loop
  int loops_ = 1;
  int completedLoops_ = 0;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_;
  AnimationCurve curve_;
  bool curved_ = false;  // eased by curve_ rather than ease_
  bool unscaled_ = false;
  bool begun_ = false;
  bool paused_ = false;
  bool killed_ = false;
  // The target's life token: read every step without the cost of locking a weak handle; holding it
  // keeps only the token, never the target, alive.
  std::shared_ptr<const detail::Life> targetLife_;

  // Callbacks live apart (in pooled memory), so that the data read every step stays small.
  struct Callbacks {
    InlineCallback<void()> onStart, onUpdate, onStepComplete, onComplete;
    InlineCallback<void(int)> onWaypoint;
    static void* operator new(std::size_t size) { return pool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { pool::Free(block, size); }
  };
  Callbacks& callbacks();
  void Call(InlineCallback<void()> Callbacks::*which);
  std::unique_ptr<Callbacks> callbacks_;
};

// What to keep of a tween: every call is safe, and does nothing once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween) : tween_(&tween) {}  // NOLINT: implicit, so a made tween can be stored directly

  Tween* Get() const {
    Tween* t = tween_.Get();
    return t && t->IsActive() ? t : nullptr;
  }
  bool IsActive() const { return Get() != nullptr; }
  bool IsPlaying() const { return Get() && Get()->IsPlaying(); }
  void Kill(bool complete = false) {
    if (Tween* t = Get()) t->Kill(complete);
  }
  void Complete() {
    if (Tween* t = Get()) t->Complete();
  }
  void Rewind(bool includeDelay = true) {
    if (Tween* t = Get()) t->Rewind(includeDelay);
  }
  void Pause() {
    if (Tween* t = Get()) t->Pause();
  }
  void Play() {
    if (Tween* t = Get()) t->Play();
  }
  void Reset() { tween_.Reset(); }

 private:
  Ref<Tween> tween_;
};

}  // namespace engine
