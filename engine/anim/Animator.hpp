#pragma once
// Plays an AnimatorController on its object: parameters (float, int, bool, trigger; by name or by
// the id from StringToHash), one current state whose clip poses the object's transforms, and
// animation events sent to handlers that components of the same object register.
//
// Each frame (FrameStage::Animation, through AnimationSystem) the animator
//   1. takes at most one transition: any-state ones first, then the current state's, each in
//      declaration order; the triggers its conditions use are consumed (others stay set);
//   2. advances the state's time by the frame's scaled time x speed x the state's speed and fires
//      every event whose time it passed, once per pass: a looping clip fires it once per loop,
//      also when one frame spans several loops (at most 1000 loops a frame);
//   3. poses the transforms its clip animates.
// Handlers run only while their component is enabled on an active object. An event no handler
// takes is dropped. A handler that changes the state stops the rest of that frame's events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/NameHash.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Transform;

class Animator : public Component {
 public:
  Animator() = default;
  // The controller starts when the animator wakes.
  explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

  static constexpr int StringToHash(std::string_view name) { return HashName(name); }

  // Resets the parameters to their defaults and enters the default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters. A name or id the controller does not declare is ignored (and logged once).
  void SetFloat(std::string_view name, float value) { Set(StringToHash(name), name, Kind::Number, value); }
  void SetFloat(int id, float value) { Set(id, {}, Kind::Number, value); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) {
    Set(StringToHash(name), name, Kind::Number, static_cast<float>(value));
  }
  void SetInteger(int id, int value) { Set(id, {}, Kind::Number, static_cast<float>(value)); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value) { Set(StringToHash(name), name, Kind::Bool, value ? 1.0f : 0.0f); }
  void SetBool(int id, bool value) { Set(id, {}, Kind::Bool, value ? 1.0f : 0.0f); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  void SetTrigger(std::string_view name) { Set(StringToHash(name), name, Kind::Trigger, 1.0f); }
  void SetTrigger(int id) { Set(id, {}, Kind::Trigger, 1.0f); }
  void ResetTrigger(std::string_view name) { Set(StringToHash(name), name, Kind::Trigger, 0.0f); }
  void ResetTrigger(int id) { Set(id, {}, Kind::Trigger, 0.0f); }
  bool IsTriggerSet(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool HasParameter(std::string_view name) const { return FindParameter(StringToHash(name)) >= 0; }

  // States.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  const std::string& currentStateName() const;
  bool IsInState(std::string_view state) const { return currentStateName() == state; }
  float stateTime() const { return static_cast<float>(stateTime_); }  // seconds in the state
  float normalizedTime() const;                                       // 1 per clip length, growing over loops
  // Raised with the state's name whenever a state is entered (by a transition or Play).
  Event<const std::string&> onStateEntered;

  float speed = 1.0f;
  bool useUnscaledTime = false;

  // Animation events. The owner must be a component of this animator's object.
  void AddEventHandler(Component* owner, std::string functionName, std::function<void(const std::string&)> handler);
  template <class T>
  void AddEventHandler(T* owner, std::string functionName, void (T::*method)(const std::string&)) {
    AddEventHandler(owner, std::move(functionName), [owner, method](const std::string& v) { (owner->*method)(v); });
  }
  template <class T>
  void AddEventHandler(T* owner, std::string functionName, void (T::*method)()) {
    AddEventHandler(owner, std::move(functionName), [owner, method](const std::string&) { (owner->*method)(); });
  }
  void RemoveEventHandlers(const Component* owner);

  // One frame of animation (AnimationSystem calls it).
  void Advance(float deltaTime);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    int id;
    AnimatorParameterType type;
    float value;
  };
  using EventHandler = std::function<void(const std::string&)>;
  struct Handler {
    Ref<Component> owner;
    std::string functionName;
    std::shared_ptr<const EventHandler> fn;  // shared, so that firing copies no function
  };

  enum class Kind { Number, Bool, Trigger };  // what a setter writes: a float or int, a bool, a trigger
  void Set(int id, std::string_view name, Kind kind, float value);
  int FindParameter(int id) const;
  void Enter(int state, double time);
  int FindState(std::string_view name) const;
  bool TryTransitions();
  bool ConditionsHold(const AnimatorTransition& t, double normalized) const;
  void FireEvents(double from, double to);
  void Fire(const AnimationEvent& e);
  void ApplyPose();
  void Bind();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Parameter> parameters_;
  std::vector<int> warned_;
  std::vector<Handler> handlers_;
  PooledVector<Ref<Transform>> bindings_;           // one per curve of the current clip (pooled:
  PooledVector<const AnimationEvent*> eventOrder_;  // the events of eventOrderClip_ by time; animators come and go)
  const AnimationClip* eventOrderClip_ = nullptr;
  int state_ = -1;
  std::uint64_t entries_ = 0;  // counts state entries, so a handler's state change is noticed
  double stateTime_ = 0.0;
};

}  // namespace engine
