#pragma once
// Advances every enabled Animator once per frame at FrameStage::Animation, in the order they were
// enabled. Animators join their engine's system on their own.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {

class Animator;

class AnimationSystem : public EngineModule {
 public:
  static AnimationSystem& Of(Engine& engine);

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Animation; }
  void OnStage(FrameStage stage, Engine& engine) override;

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t AnimatorCount() const;

 private:
  std::vector<Animator*> animators_;  // null where one left during a pass
  bool advancing_ = false;
};

}  // namespace engine
