#include "engine/anim/AnimationSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"

namespace engine {

AnimationSystem& AnimationSystem::Of(Engine& engine) {
  if (AnimationSystem* system = engine.Get<AnimationSystem>()) return *system;
  return engine.Add<AnimationSystem>();
}

void AnimationSystem::OnStage(FrameStage stage, Engine& engine) {
  if (stage != FrameStage::Animation) return;
  advancing_ = true;
  const Time& time = engine.time();
  for (size_t i = 0; i < animators_.size(); ++i) {
    if (Animator* a = animators_[i]) a->Advance(a->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  advancing_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

void AnimationSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (advancing_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

size_t AnimationSystem::AnimatorCount() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
