#pragma once
// A thing in a scene: a name, a transform, components, an active flag.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Component;
class Engine;
class Scene;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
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
      if (auto* match = dynamic_cast<T*>(component.get()); match && !IsDestroyed(*component)) return match;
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

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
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
      if (auto* match = dynamic_cast<T*>(component.get()); match && !IsDestroyed(*component)) result.push_back(match);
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
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroying_ = false;
};

}  // namespace engine
