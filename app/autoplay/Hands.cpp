/*
 * Turns steering and finger gestures into injected pointer events for two independent pointers.
 * The thumb's events go out at once from Steer and Release, while Tap and Drag only queue steps
 * that Step plays back one per call, so gestures never overlap. LetGo resets both.
 */
#include "app/autoplay/Hands.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"

namespace app::autoplay {

namespace {
constexpr float kStillPixels = 0.5f;
}

Hands::~Hands() = default;

void Hands::Steer(const engine::Vector2& axes, const engine::Vector2& rest, float radius) {
  const float length = glm::length(axes);
  // Longer axes are cut to unit length, so (3, 4) becomes (0.6, 0.8) and the thumb stays within
  // radius; shorter ones keep their partial tilt.
  const engine::Vector2 clamped = length > 1.0f ? axes / length : axes;
  if (!thumbDown_) {
    input_.InjectPointerDown(kThumb, rest);
    thumbDown_ = true;
    thumbAt_ = thumbRest_ = rest;
    return;  // the joystick centres where the thumb landed; it moves from the next frame on
  }
  const engine::Vector2 target = thumbRest_ + clamped * radius;
  // A thumb does not twitch by less than a pixel.
  if (glm::length(target - thumbAt_) >= kStillPixels) {
    input_.InjectPointerMove(kThumb, target);
    // Updated only when a move is sent, so smaller shifts add up until they reach the threshold.
    thumbAt_ = target;
  }
}

void Hands::Release() {
  if (!thumbDown_) return;
  input_.InjectPointerUp(kThumb, thumbAt_);
  thumbDown_ = false;
}

void Hands::Tap(const engine::Vector2& screen) {
  fingerSteps_.push_back({FingerStep::Kind::Down, screen});
  fingerSteps_.push_back({FingerStep::Kind::Up, screen});
}

void Hands::Drag(const engine::Vector2& from, const engine::Vector2& to, int frames, int holdFrames) {
  frames = std::max(1, frames);
  fingerSteps_.push_back({FingerStep::Kind::Down, from});
  // Starts at 1 because Down already covers from: 4 frames give t = 0.25, 0.5, 0.75, 1.
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    fingerSteps_.push_back({FingerStep::Kind::Move, from + (to - from) * t});
  }
  for (int i = 0; i < holdFrames; ++i) fingerSteps_.push_back({FingerStep::Kind::Move, to});
  fingerSteps_.push_back({FingerStep::Kind::Up, to});
}

void Hands::LetGo() {
  Release();
  fingerSteps_.clear();
  // A gesture cut off midway still gets its Up, at the last injected position; one not yet begun
  // needs none.
  if (fingerDown_) input_.InjectPointerUp(kFinger, fingerAt_);
  fingerDown_ = false;
}

void Hands::Step() {
  if (fingerSteps_.empty()) return;
  // Copied, since pop_front destroys the queued element.
  const FingerStep step = fingerSteps_.front();
  fingerSteps_.pop_front();
  fingerDown_ = step.kind != FingerStep::Kind::Up;
  fingerAt_ = step.position;
  switch (step.kind) {
    case FingerStep::Kind::Down:
      input_.InjectPointerDown(kFinger, step.position);
      break;
    case FingerStep::Kind::Move:
      input_.InjectPointerMove(kFinger, step.position);
      break;
    case FingerStep::Kind::Up:
      input_.InjectPointerUp(kFinger, step.position);
      break;
  }
}

}  // namespace app::autoplay
