/*
 * Switches between named states and runs their handlers; builders fill in the states that the
 * machine owns.
 */
#include "game/core/VeryTinyStateMachine.hpp"

#include <stdexcept>

namespace game {

VeryTinyStateBuilder& VeryTinyStateBuilder::Update(std::function<void(float)> fn) {
  _state->Update(std::move(fn));
  return *this;
}

VeryTinyStateBuilder& VeryTinyStateBuilder::Enter(std::function<void()> fn) {
  _state->Enter(std::move(fn));
  return *this;
}

VeryTinyStateBuilder& VeryTinyStateBuilder::Exit(std::function<void()> fn) {
  _state->Exit(std::move(fn));
  return *this;
}

void VeryTinyStateBuilder::SetActiveState(bool callEnter) {
  _stateMachine->activeState_ = _state;
  if (callEnter) _state->enter();
}

VeryTinyStateBuilder VeryTinyStateMachine::State(const std::string& stateName) {
  if (states.count(stateName) > 0) throw std::invalid_argument("state '" + stateName + "' is already declared");
  auto& slot = states[stateName];
  // The state lives on the heap behind its map entry, so the pointers in builders and activeState_
  // stay valid when later declarations make the map rehash.
  slot = std::make_unique<VeryTinyState>(stateName);
  return VeryTinyStateBuilder(*slot, *this);
}

void VeryTinyStateMachine::ChangeState(const std::string& state) {
  const auto it = states.find(state);
  if (it == states.end()) throw std::out_of_range("state '" + state + "' is not declared");
  // Naming the active state again runs its exit and then its enter. By the time enter runs,
  // activeState_ is already the new state.
  if (activeState_) activeState_->exit();
  activeState_ = it->second.get();
  activeState_->enter();
}

void VeryTinyStateMachine::Update(float deltaTime) {
  if (!activeState_) throw std::logic_error("state machine updated before its first state change");
  activeState_->update(deltaTime);
}

}  // namespace game
