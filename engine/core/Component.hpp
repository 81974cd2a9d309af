#pragma once
// A behaviour attached to a game object. Override the lifecycle steps you need; the engine calls
// them in the frame order (see Engine.hpp).
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and past Awake.
  bool IsActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Trigger contacts of a trigger volume on this object (or of this object's collider inside one).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class GameObject;

  // The per-frame steps. Their own bodies only tell the engine that this component has none, so
  // that it is skipped from then on; they are private, so an override can't call them as its
  // base's (overriding them works at any access).
  virtual void Update(float deltaTime);
  virtual void FixedUpdate(float fixedDeltaTime);
  virtual void LateUpdate(float deltaTime);

  void RunAwake();
  void GoLive();   // OnEnable if needed
  void GoDead();   // OnDisable if needed

  GameObject* gameObject_ = nullptr;
  size_t registryIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool destroying_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.hpp"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace engine
