#pragma once
// Turns a desktop window's mouse into the input's pointer (the mouse is a finger: pointer 0 while
// the left button is down). Window coordinates have their origin at the top left and count screen
// units; the game's pointers are framebuffer pixels with the origin at the bottom left, so HiDPI
// windows and resizes are taken into account through SetWindowSize.
#include "engine/math/Math.hpp"

namespace engine {

class Input;

class PointerFeed {
 public:
  static constexpr int kMousePointer = 0;

  explicit PointerFeed(Input& input) : input_(input) {}
  // Window size in screen units and framebuffer size in pixels.
  void SetWindowSize(int windowWidth, int windowHeight, int framebufferWidth, int framebufferHeight);
  void CursorMoved(double x, double y);
  void LeftButton(bool down);
  // The pointer ends where it is (window lost focus, cursor left while pressed and released outside).
  void Cancel();

  Vector2 ToScreen(double x, double y) const;
  bool pressed() const { return pressed_; }

 private:
  Input& input_;
  Vector2 windowSize_{1.0f};
  Vector2 framebufferSize_{1.0f};
  Vector2 cursor_{0.0f};  // in game pixels
  bool pressed_ = false;
};

}  // namespace engine
