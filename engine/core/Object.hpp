#pragma once
// Base of everything in a scene that others may refer to weakly (game objects, transforms,
// components). Ref<T> answers "gone" once the object is destroyed.
#include <cstddef>
#include <memory>
#include <new>
#include <string>

#include "engine/core/Pool.hpp"

namespace engine {

namespace detail {
struct Life {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object() : life_(std::allocate_shared<detail::Life>(pool::Allocator<detail::Life>())) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Game objects, components and tweens come and go all the time: their memory is pooled.
  static void* operator new(std::size_t size) { return pool::Allocate(size); }
  static void operator delete(void* block, std::size_t size) noexcept { pool::Free(block, size); }
  static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  static void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    ::operator delete(block, alignment);
  }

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
