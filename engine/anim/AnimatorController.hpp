#pragma once
// The data of an animation state machine: parameters with their defaults, states that play clips,
// and transitions on parameter conditions, from one state or from any state.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // a bool or trigger is set when non-zero
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;  // If: a bool is true / a trigger is set
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;  // share of the clip played (1: its end; beyond 1 for later loops)
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: an empty state that only waits
  float speed = 1.0f;
  // A float parameter whose value also multiplies the speed (a walk that keeps pace with the walker);
  // empty: none.
  std::string speedMultiplier;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // tried in order, any-state ones first
  std::string defaultState;                     // empty: the first state

  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  AnimatorController& AddTransition(AnimatorTransition transition);
  // The state added last plays at its speed times this float parameter's value.
  AnimatorController& WithSpeedMultiplier(std::string parameter);
};

}  // namespace engine
