#pragma once
// A tappable element. Its click listeners run in the order they were added.
//
// A tap is a pointer that goes down and up again over the same button, which must be the topmost
// visible element that takes taps at both moments (UISystem routes the pointers).
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

namespace engine::ui {

class Image;

class Button : public Component {
 public:
  bool interactable = true;

  EventToken AddListener(std::function<void()> listener) { return onClick_.Add(std::move(listener)); }
  void RemoveListener(EventToken token) { onClick_.Remove(token); }
  void RemoveAllListeners() { onClick_.Clear(); }
  size_t ListenerCount() const { return onClick_.Count(); }

  // Runs the listeners as a tap would (when the button is visible and interactable).
  void Click();
  // Whether a tap can reach it: active in the hierarchy, enabled and interactable.
  bool CanBeClicked() const { return IsActiveAndEnabled() && interactable; }

  // The picture that shows the button (on the same object), if any.
  Image* image() const;

 private:
  Event<> onClick_;
};

}  // namespace engine::ui
