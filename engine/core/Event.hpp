#pragma once
// Ordered multicast callback.
//
// - Subscribers are called in the order they subscribed.
// - A subscriber added as (target, member function) or as a plain function is removed by the same
//   pair; when it was added twice, one removal takes away the most recent occurrence.
// - A lambda subscription returns a token that removes it.
// - A notification goes to the subscribers present when it began: handlers that subscribe or
//   unsubscribe during a notification change the list from the next notification on.
// - An exception thrown by a subscriber leaves Invoke; later subscribers are not called.
//
// The list is copied only when it is changed while a notification holds it, so invoking an event
// allocates nothing; its memory comes from the pool, and a member function subscription keeps its
// target and method without a callable of its own, so subscribing allocates nothing either once
// the pool holds blocks.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Pool.hpp"

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  // Member function of a target object.
  template <class T, class Fn>
  void Subscribe(T* target, Fn T::*method) {
    Entry entry;
    entry.member = [](const void* object, const Key& key, Args... args) {
      Fn T::*called;
      std::memcpy(&called, key.data(), sizeof called);
      (static_cast<T*>(const_cast<void*>(object))->*called)(std::forward<Args>(args)...);
    };
    entry.target = target;
    entry.key = KeyOf(method);
    Mutable().push_back(std::move(entry));
  }

  template <class T, class Fn>
  void Unsubscribe(T* target, Fn T::*method) {
    RemoveLast(target, KeyOf(method));
  }

  // Plain function: removed by the same function.
  void Subscribe(void (*function)(Args...)) {
    Entry entry;
    entry.fn = function;
    entry.target = nullptr;
    entry.key = KeyOf(function);
    Mutable().push_back(std::move(entry));
  }

  void Unsubscribe(void (*function)(Args...)) { RemoveLast(nullptr, KeyOf(function)); }

  // Any callable; the token removes it.
  template <class F>
  EventToken Add(F&& callable) {
    Entry entry;
    entry.fn = Handler(std::forward<F>(callable));
    const EventToken token = ++lastToken_;
    entry.token = token;
    Mutable().push_back(std::move(entry));
    return token;
  }

  void Remove(EventToken token) {
    if (!list_ || token == 0) return;
    auto& entries = *list_;
    for (size_t i = entries.size(); i-- > 0;) {
      if (entries[i].token == token) {
        List& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  void Clear() {
    if (list_ && list_.use_count() > 1) {
      list_.reset();
    } else if (list_) {
      list_->clear();
    }
  }

  bool HasSubscribers() const { return list_ && !list_->empty(); }
  size_t Count() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... args) const {
    if (!HasSubscribers()) return;
    const std::shared_ptr<List> snapshot = list_;
    for (const Entry& entry : *snapshot) {
      if (entry.member) {
        entry.member(entry.target, entry.key, args...);
      } else {
        entry.fn(args...);
      }
    }
  }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  struct Entry {
    Handler fn;
    // A member function subscription calls its method on its target through this instead of fn.
    void (*member)(const void* target, const Key& key, Args... args) = nullptr;
    const void* target = nullptr;
    Key key{};
    EventToken token = 0;
  };
  using List = PooledVector<Entry>;

  template <class P>
  static Key KeyOf(P pointer) {
    static_assert(sizeof(P) <= sizeof(Key), "unsupported member function pointer size");
    Key key{};
    std::memcpy(key.data(), &pointer, sizeof(P));
    return key;
  }

  // The list to change: a fresh copy when a running notification still holds the current one.
  List& Mutable() {
    if (!list_) {
      list_ = std::allocate_shared<List>(pool::Allocator<List>());
    } else if (list_.use_count() > 1) {
      list_ = std::allocate_shared<List>(pool::Allocator<List>(), *list_);
    }
    return *list_;
  }

  void RemoveLast(const void* target, const Key& key) {
    if (!list_) return;
    const auto& entries = *list_;
    for (size_t i = entries.size(); i-- > 0;) {
      const Entry& e = entries[i];
      if (e.token == 0 && e.target == target && e.key == key) {
        List& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<List> list_;
  EventToken lastToken_ = 0;
};

}  // namespace engine
