#pragma once
// A thing in a scene: a name, a transform, components, an active flag.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Pool.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Component;
class Engine;
class Scene;

namespace detail {
// dynamic_cast<T*> of a component, remembered for each pair of the component's own type and T:
// its answer (null, or the same step from the component to its T) depends on those two alone,
// while dynamic_cast itself compares the names of types each time. Looking up components is what
// scripts, systems and the bot do all the time.
void* RememberedCast(Component* component, const std::type_info& target, void* (*cast)(Component*));

// Nothing derives from a final T, so only a component of exactly that type is one; in one program
// each type has one type_info, and comparing where they lie is enough. (C is Component: a template
// parameter, so that the type is complete where this is used.)
template <class T, class C>
T* ExactlyAs(C* component) {
  return component && &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
}

template <class T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_final_v<T>) {
    return ExactlyAs<T>(component);
  } else {
    return static_cast<T*>(
        RememberedCast(component, typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); }));
  }
}
}  // namespace detail

class GameObject : public Object {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) {
    name_ = std::move(name);
    ++structureChanges_;  // answers found by name hold no longer
  }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  int layer = 0;
  std::string tag;

  // Adds a component; Awake and OnEnable run at once when the object is active.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* match = detail::ComponentAs<T>(component.get()); match && !IsDestroyed(*component)) return match;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    AppendComponents<T>(result);
    return result;
  }

  // Depth first, this object first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
      if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren<T>(result, includeInactive);
    return result;
  }
  // The same into a list the caller keeps, so a per-frame query reuses its memory.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& result, bool includeInactive = false) const {
    result.clear();
    CollectInChildren<T>(result, includeInactive);
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }

  const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }

  // Grows whenever any object is made, destroyed, renamed, (de)activated or moved, or a component
  // added or removed: an answer about a scene's objects worked out at one value holds while it stays.
  static std::uint64_t SceneChanges() { return activityChanges_ + structureChanges_ + Transform::HierarchyChanges(); }
  // Destroy was called and the object goes at the end of the frame (or after its delay).
  bool IsDestroying() const { return destroying_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Transform;

  void Attach(std::unique_ptr<Component> component);
  static bool IsDestroyed(const Component& component);
  // Runs OnEnable / OnDisable in the subtree after its activity in the hierarchy changed.
  void PropagateActivity(bool active);

  template <class T>
  void AppendComponents(std::vector<T*>& result) const {
    for (const auto& component : components_) {
      if (auto* match = detail::ComponentAs<T>(component.get()); match && !IsDestroyed(*component)) {
        result.push_back(match);
      }
    }
  }
  template <class T>
  void CollectInChildren(std::vector<T*>& result, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    AppendComponents<T>(result);
    for (Transform* child : transform_.children()) child->gameObject().CollectInChildren<T>(result, includeInactive);
  }

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  Transform transform_;
  PooledVector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // activeInHierarchy as last worked out, good while no object was (de)activated or moved since.
  mutable std::uint64_t activityStamp_ = 0;
  mutable bool activeInHierarchy_ = false;
  static inline std::uint64_t activityChanges_ = 1;
  static inline std::uint64_t structureChanges_ = 0;  // objects and components made or removed
  bool destroying_ = false;
};

}  // namespace engine
