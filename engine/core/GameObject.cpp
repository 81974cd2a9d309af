/*
 * Answers component type queries from a per-thread table and carries activity changes through the
 * object tree. Whether an object is active in the hierarchy is worked out by walking its parents,
 * then cached under a stamp of global change counters. When that answer flips, components go live
 * or dead parent first, and attaching a component joins the same path.
 */
#include "engine/core/GameObject.hpp"

#include <cstddef>
#include <cstdint>

#include "engine/core/Engine.hpp"

namespace engine {

namespace detail {

namespace {
// A null from marks a free slot; step is the byte distance from the component to its T.
struct RememberedAnswer {
  const std::type_info* from = nullptr;
  const std::type_info* to = nullptr;
  std::ptrdiff_t step = 0;
  bool castable = false;
};
constexpr std::size_t kAnswers = 2048;  // a power of two
constexpr std::size_t kProbes = 8;
// Per thread, as the engine that uses it runs on one.
thread_local RememberedAnswer tAnswers[kAnswers];
}  // namespace

// Probes up to eight neighbouring slots, wrapping at the end: start 2045 tries 2045 to 2047, then
// 0 to 4. Filled slots are never replaced, so the first free one proves the pair is new.
void* RememberedCast(Component* component, const std::type_info& target, void* (*cast)(Component*)) {
  if (!component) return nullptr;
  const std::type_info* from = &typeid(*component);
  const auto bits = [](const void* p) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)); };
  const std::uint64_t mixed = (bits(from) ^ (bits(&target) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  const std::size_t start = static_cast<std::size_t>(mixed >> 40) & (kAnswers - 1);
  for (std::size_t probe = 0; probe < kProbes; ++probe) {
    RememberedAnswer& answer = tAnswers[(start + probe) & (kAnswers - 1)];
    if (answer.from == from && answer.to == &target) {
      return answer.castable ? reinterpret_cast<char*>(component) + answer.step : nullptr;
    }
    if (!answer.from) {
      void* result = cast(component);
      answer.from = from;
      answer.to = &target;
      answer.castable = result != nullptr;
      answer.step = result ? static_cast<char*>(result) - reinterpret_cast<char*>(component) : 0;
      return result;
    }
  }
  return cast(component);  // a crowded neighbourhood: asked plainly
}

}  // namespace detail

// transform_ receives this object before components_ and the flags declared after it are
// constructed.
GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  // Both counters only grow, so their sum changes whenever either does.
  const std::uint64_t stamp = activityChanges_ + Transform::HierarchyChanges();
  if (activityStamp_ == stamp) return activeInHierarchy_;
  bool active = true;
  for (const Transform* t = &transform_; t && active; t = t->parent()) active = t->gameObject().activeSelf_;
  activityStamp_ = stamp;
  activeInHierarchy_ = active;
  return active;
}

// The counter must grow before the second query, or the cached answer would come back. Under an
// inactive parent both answers are false, so no handler runs.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  ++activityChanges_;
  const bool now = activeInHierarchy();
  if (was != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool active) {
  if (active && !activeSelf_) return;  // this subtree stays inactive
  // Copy: handlers may add components or children.
  PooledVector<Component*> own;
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
  const PooledVector<Transform*> children = transform_.children();
  for (Transform* child : children) {
    // A child switched off itself was already inactive, so neither direction changes its subtree.
    if (child->gameObject().activeSelf_) child->gameObject().PropagateActivity(active);
  }
}

// The owner is set before registering and GoLive, which may run handlers that use it.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  engine_->Register(raw);
  if (activeInHierarchy()) raw->GoLive();
}

bool GameObject::IsDestroyed(const Component& component) { return component.destroying_; }

}  // namespace engine
