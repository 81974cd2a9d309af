#pragma once
// Named states with enter, update and exit handlers, switched by name.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace game {

class VeryTinyStateMachine;

class VeryTinyState {
 public:
  explicit VeryTinyState(std::string stateName) : name(std::move(stateName)) {}

  void Update(std::function<void(float)> fn) { update = std::move(fn); }
  void Enter(std::function<void()> fn) { enter = std::move(fn); }
  void Exit(std::function<void()> fn) { exit = std::move(fn); }

  std::string name;
  std::function<void(float)> update = [](float) {};
  std::function<void()> enter = [] {};
  std::function<void()> exit = [] {};
};

class VeryTinyStateBuilder {
 public:
  VeryTinyStateBuilder(VeryTinyState& state, VeryTinyStateMachine& machine)
      : _state(&state), _stateMachine(&machine) {}

  VeryTinyStateBuilder& Update(std::function<void(float)> fn);
  VeryTinyStateBuilder& Enter(std::function<void()> fn);
  VeryTinyStateBuilder& Exit(std::function<void()> fn);
  VeryTinyStateBuilder& Build() { return *this; }
  // Makes this the active state without running any exit; runs its enter only when asked.
  void SetActiveState(bool callEnter);

 private:
  VeryTinyState* _state;
  VeryTinyStateMachine* _stateMachine;
};

class VeryTinyStateMachine {
 public:
  // Declares a state; a name declared twice throws std::invalid_argument.
  VeryTinyStateBuilder State(const std::string& stateName);
  // Runs the active state's exit, then the named state's enter. An undeclared name throws
  // std::out_of_range before anything runs.
  void ChangeState(const std::string& state);
  // Runs the active state's update; throws std::logic_error before the first change.
  void Update(float deltaTime);

  const VeryTinyState* activeState() const { return activeState_; }
  bool Has(const std::string& stateName) const { return states.count(stateName) > 0; }

  std::unordered_map<std::string, std::unique_ptr<VeryTinyState>> states;

 private:
  friend class VeryTinyStateBuilder;
  VeryTinyState* activeState_ = nullptr;
};

}  // namespace game
