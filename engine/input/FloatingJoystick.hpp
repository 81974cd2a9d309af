#pragma once
// The on-screen joystick: a press anywhere the user interface did not take sets the joystick's
// centre there; dragging moves the knob up to `radius` pixels away, and the knob's offset over the
// radius (at most length 1) is written to the input's "Horizontal" / "Vertical" axes every frame.
// Letting go puts the axes back to zero. Only the first free pointer steers; others are ignored.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine {

class Input;
struct Pointer;

class FloatingJoystick : public Component {
 public:
  // Radius of the knob's travel, as a fraction of the screen's shorter side.
  float radiusFraction = 0.12f;
  // When set, a press it turns down is not the joystick's (a drag meant for something else).
  std::function<bool(const Pointer&)> accepts;

  bool held() const { return pointerId_ >= 0; }
  // Screen pixels, origin bottom left: where the press began and where the knob is now.
  const Vector2& centre() const { return centre_; }
  const Vector2& knob() const { return knob_; }
  float radius() const;
  Vector2 value() const { return value_; }

 protected:
  void Update(float deltaTime) override;
  void OnDisable() override;

 private:
  void Release(Input* input);

  int pointerId_ = -1;
  Vector2 centre_{0.0f};
  Vector2 knob_{0.0f};
  Vector2 value_{0.0f};
};

}  // namespace engine
