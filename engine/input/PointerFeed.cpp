/*
 * Converts window cursor positions to framebuffer pixels and sends the left button's press, moves
 * and release to the input as one pointer. Sizes must be set before positions are converted at the
 * right scale.
 */
#include "engine/input/PointerFeed.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"

namespace engine {

void PointerFeed::SetWindowSize(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight) {
  // At least 1, so a window reporting zero size can't make ToScreen divide by zero.
  windowSize_ = Vector2(static_cast<float>(std::max(1, windowWidth)), static_cast<float>(std::max(1, windowHeight)));
  framebufferSize_ =
      Vector2(static_cast<float>(std::max(1, framebufferWidth)), static_cast<float>(std::max(1, framebufferHeight)));
}

Vector2 PointerFeed::ToScreen(double x, double y) const {
  const Vector2 scale = framebufferSize_ / windowSize_;
  return {static_cast<float>(x) * scale.x, (windowSize_.y - static_cast<float>(y)) * scale.y};
}

void PointerFeed::CursorMoved(double x, double y) {
  // Kept while unpressed too, because LeftButton has no position of its own.
  cursor_ = ToScreen(x, y);
  if (pressed_) input_.InjectPointerMove(kMousePointer, cursor_);
}

void PointerFeed::LeftButton(bool down) {
  // Repeats are dropped, so downs and ups alternate and Cancel does nothing when unpressed.
  if (down == pressed_) return;
  pressed_ = down;
  if (down) {
    input_.InjectPointerDown(kMousePointer, cursor_);
  } else {
    input_.InjectPointerUp(kMousePointer, cursor_);
  }
}

void PointerFeed::Cancel() { LeftButton(false); }

}  // namespace engine
