#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject().activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  if (was != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool active) {
  if (active && !activeSelf_) return;  // this subtree stays inactive
  // Copy: handlers may add components or children.
  std::vector<Component*> own;
  own.reserve(components_.size());
  for (const auto& c : components_) own.push_back(c.get());
  for (Component* c : own) {
    if (active) {
      c->GoLive();
    } else {
      c->GoDead();
      engine_->routines().StopAll(c);
    }
  }
  const std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    if (child->gameObject().activeSelf_) child->gameObject().PropagateActivity(active);
  }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->Register(raw);
  if (activeInHierarchy()) raw->GoLive();
}

bool GameObject::IsDestroyed(const Component& component) { return component.destroying_; }

}  // namespace engine
