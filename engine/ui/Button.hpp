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

class Button final : public Component {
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

  // A finger is down on it (UISystem). The button and what is on it then draw a little smaller and
  // darker (the style's pressed look), easing in and out over a few frames of unscaled time.
  void SetPressed(bool pressed) { pressed_ = pressed; }
  bool pressed() const { return pressed_; }
  // 0 at rest, 1 fully pressed.
  float pressAmount() const { return pressAmount_; }

 protected:
  void Update(float) override;

 private:
  Event<> onClick_;
  bool pressed_ = false;
  float pressAmount_ = 0.0f;
};

}  // namespace engine::ui
