/*
 * Follows one pointer by its id: idle, Update looks for a fresh press; held, it tracks that
 * pointer until Release resets the state and the axes.
 */
#include "engine/input/FloatingJoystick.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

namespace engine {

float FloatingJoystick::radius() const {
  const Screen& screen = engine().screen();
  return radiusFraction * static_cast<float>(std::max(1, std::min(screen.width, screen.height)));
}

void FloatingJoystick::Update(float) {
  Input* input = engine().Get<Input>();
  if (!input) return;
  if (held()) {
    const Pointer* p = input->FindPointer(pointerId_);
    // A pointer can vanish without ever showing Ended, as when Input clears its list during a
    // capture.
    if (!p || p->phase == PointerPhase::Ended) {
      Release(input);
      return;
    }
    const Vector2 offset = p->position - centre_;
    const float length = glm::length(offset);
    const float r = radius();
    // Past the radius only the direction counts. With r = 100, an offset of (50, 0) gives (0.5, 0)
    // and (300, 0) gives (1, 0).
    value_ = length > r ? offset / length : offset / r;
    knob_ = centre_ + value_ * r;
    input->SetJoystickAxes(value_);
    return;
  }
  for (const Pointer& p : input->pointers()) {
    if (p.phase == PointerPhase::Began && !p.claimedByUI && (!accepts || accepts(p))) {
      pointerId_ = p.id;
      centre_ = knob_ = p.position;
      value_ = Vector2(0.0f);
      input->SetJoystickAxes(value_);
      return;
    }
  }
}

void FloatingJoystick::OnDisable() { Release(engine().Get<Input>()); }

void FloatingJoystick::Release(Input* input) {
  pointerId_ = -1;
  value_ = Vector2(0.0f);
  knob_ = centre_;
  if (input) input->SetJoystickAxes(value_);
}

}  // namespace engine
