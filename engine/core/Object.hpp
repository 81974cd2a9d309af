#pragma once
// Base of everything in a scene that others may refer to weakly (game objects, transforms,
// components). Ref<T> answers "gone" once the object is destroyed.
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object() : life_(std::make_shared<detail::Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

 protected:
  // A transform shares the life of its game object.
  void ShareLifeWith(const Object& owner) { life_ = owner.life_; }

 private:
  std::shared_ptr<detail::Life> life_;
};

// Weak handle: valid while the object lives, empty ("gone") once it is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit on purpose, like a pointer
    if (object) {
      object_ = object;
      life_ = object->LifeToken();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    const auto life = life_.lock();
    return life && life->alive ? object_ : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    object_ = nullptr;
    life_.reset();
  }

 private:
  T* object_ = nullptr;
  std::weak_ptr<detail::Life> life_;
};

}  // namespace engine
