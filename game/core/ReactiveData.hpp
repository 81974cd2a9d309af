#pragma once
// An observable value. Every write notifies every subscriber, also when the value is unchanged;
// subscribing delivers nothing until the next write or Refresh.
#include <functional>
#include <utility>

#include "engine/core/Event.hpp"

namespace game {

template <class T>
class ReactiveData {
 public:
  ReactiveData() = default;
  explicit ReactiveData(T initValue, bool refresh = false) : v(std::move(initValue)) {
    if (refresh) Refresh();
  }

  const T& Value() const { return v; }
  void Value(T value) {
    v = std::move(value);
    Refresh();
  }
  void SetWithoutRefresh(T value) { v = std::move(value); }

  void Refresh() { onChange.Invoke(v); }

  // Handler of a target: removed again by the same target and handler.
  template <class Target, class Fn>
  void Subscribe(Target* target, Fn Target::*handler) {
    onChange.Subscribe(target, handler);
  }
  template <class Target, class Fn>
  void Unsubscribe(Target* target, Fn Target::*handler) {
    onChange.Unsubscribe(target, handler);
  }
  // Any callable; the token removes it.
  template <class F>
  engine::EventToken Subscribe(F&& callback) {
    return onChange.Add(std::forward<F>(callback));
  }
  void Unsubscribe(engine::EventToken token) { onChange.Remove(token); }
  void UnsubscribeAll() { onChange.Clear(); }

  engine::Event<const T&> onChange;
  T v{};
};

}  // namespace game
