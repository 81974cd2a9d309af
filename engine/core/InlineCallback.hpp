#pragma once
// A callable kept inside the object that holds it: like std::function, but a callable of up to
// kRoom bytes (a lambda holding a few handles and values) needs no memory of its own, and a larger
// one takes pooled memory. For callbacks that are set again and again during play (the end of a
// tween), where std::function would ask the heap for every lambda bigger than two pointers.
// Move-only. An empty std::function or null function pointer given to it leaves it empty.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/Pool.hpp"

namespace engine {

template <class Signature>
class InlineCallback;

template <class R, class... Args>
class InlineCallback<R(Args...)> {
 public:
  static constexpr std::size_t kRoom = 64;

  InlineCallback() = default;
  InlineCallback(std::nullptr_t) {}  // NOLINT: implicit, as for std::function
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineCallback> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InlineCallback(F&& callable) {  // NOLINT: implicit, so a lambda can be handed over directly
    using Stored = std::decay_t<F>;
    if constexpr (std::is_pointer_v<Stored> || IsStdFunction<Stored>::value) {
      if (!callable) return;
    }
    if constexpr (sizeof(Stored) <= kRoom && alignof(Stored) <= alignof(std::max_align_t) &&
                  std::is_nothrow_move_constructible_v<Stored>) {
      ::new (static_cast<void*>(room_)) Stored(std::forward<F>(callable));
      ops_ = &InlineOps<Stored>;
    } else {
      void* block = pool::Allocate(sizeof(Stored));
      ::new (block) Stored(std::forward<F>(callable));
      *reinterpret_cast<void**>(room_) = block;
      ops_ = &PooledOps<Stored>;
    }
  }
  InlineCallback(InlineCallback&& other) noexcept { TakeFrom(other); }
  InlineCallback& operator=(InlineCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineCallback(const InlineCallback&) = delete;
  InlineCallback& operator=(const InlineCallback&) = delete;
  ~InlineCallback() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const {
    if (!ops_) throw std::bad_function_call();
    return ops_->call(const_cast<unsigned char*>(room_), std::forward<Args>(args)...);
  }
  void Reset() {
    if (ops_) ops_->destroy(room_);
    ops_ = nullptr;
  }

 private:
  template <class T>
  struct IsStdFunction : std::false_type {};
  template <class S>
  struct IsStdFunction<std::function<S>> : std::true_type {};

  struct Ops {
    R (*call)(void* room, Args&&... args);
    void (*move)(void* to, void* from);  // leaves from destroyed
    void (*destroy)(void* room);
  };
  // A callable's result is dropped where nothing is expected back.
  template <class F>
  static R Invoke(F& callable, Args&&... args) {
    if constexpr (std::is_void_v<R>) {
      std::invoke(callable, std::forward<Args>(args)...);
    } else {
      return std::invoke(callable, std::forward<Args>(args)...);
    }
  }
  template <class F>
  static F& InlineObject(void* room) {
    return *std::launder(reinterpret_cast<F*>(room));
  }
  template <class F>
  static F& PooledObject(void* room) {
    return *static_cast<F*>(*reinterpret_cast<void**>(room));
  }
  template <class F>
  static constexpr Ops InlineOps = {
      [](void* room, Args&&... args) -> R { return Invoke(InlineObject<F>(room), std::forward<Args>(args)...); },
      [](void* to, void* from) {
        ::new (to) F(std::move(InlineObject<F>(from)));
        InlineObject<F>(from).~F();
      },
      [](void* room) { InlineObject<F>(room).~F(); }};
  template <class F>
  static constexpr Ops PooledOps = {
      [](void* room, Args&&... args) -> R { return Invoke(PooledObject<F>(room), std::forward<Args>(args)...); },
      [](void* to, void* from) { *reinterpret_cast<void**>(to) = *reinterpret_cast<void**>(from); },
      [](void* room) {
        F* object = &PooledObject<F>(room);
        object->~F();
        pool::Free(object, sizeof(F));
      }};

  void TakeFrom(InlineCallback& other) noexcept {
    if (!other.ops_) return;
    other.ops_->move(room_, other.room_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char room_[kRoom];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
