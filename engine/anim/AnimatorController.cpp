/*
 * Builds the controller's data by appending in call order, each step returning the controller so
 * that calls chain; names are stored as given, duplicates included.
 */
#include "engine/anim/AnimatorController.hpp"

#include <utility>

namespace engine {

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  parameters.push_back({std::move(name), type, defaultValue});
  return *this;
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 float speed) {
  states.push_back({std::move(name), std::move(clip), speed, {}});
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
  transitions.push_back(std::move(transition));
  return *this;
}

AnimatorController& AnimatorController::WithSpeedMultiplier(std::string parameter) {
  // Applies to the last state only, so it has to follow its AddState; with no state yet it does
  // nothing.
  if (!states.empty()) states.back().speedMultiplier = std::move(parameter);
  return *this;
}

}  // namespace engine
