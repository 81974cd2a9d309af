#pragma once
// The bot's hands: everything it does reaches the game as raw pointer events injected into the
// input layer, exactly as a finger on the screen would. A gesture spreads over frames (a tap goes
// down in one frame and up in the next), so Step() runs once a frame.
#include <deque>

#include "engine/math/Math.hpp"

namespace engine {
class Input;
}

namespace app::autoplay {

class Hands {
 public:
  // Pointer ids of the bot's fingers, clear of the mouse's (0).
  static constexpr int kThumb = 11;
  static constexpr int kFinger = 12;

  explicit Hands(engine::Input& input) : input_(input) {}
  ~Hands();

  // The on-screen joystick: the thumb goes down at rest and stays there while the axes are zero
  // (the joystick is then held but idle); otherwise it sits where it went down + axes * radius.
  // Release lifts it.
  void Steer(const engine::Vector2& axes, const engine::Vector2& rest, float radius);
  void Release();
  bool steering() const { return thumbDown_; }

  // A tap at a screen point: down now, up at the next step. Waits for the finger's last gesture.
  void Tap(const engine::Vector2& screen);
  // A drag from one point to another over the given frames (at least one), held still there for
  // holdFrames (a list let go at rest does not glide on), then lifted.
  void Drag(const engine::Vector2& from, const engine::Vector2& to, int frames, int holdFrames = 0);
  // The finger has gestures left to do.
  bool busy() const { return !fingerSteps_.empty(); }

  // Lifts every finger and forgets the gestures left (the scene changed under them).
  void LetGo();

  // Injects this frame's part of the gestures.
  void Step();

 private:
  struct FingerStep {
    enum class Kind { Down, Move, Up } kind;
    engine::Vector2 position;
  };

  engine::Input& input_;
  bool thumbDown_ = false;
  engine::Vector2 thumbAt_{0.0f};
  engine::Vector2 thumbRest_{0.0f};
  std::deque<FingerStep> fingerSteps_;
  bool fingerDown_ = false;
  engine::Vector2 fingerAt_{0.0f};
};

}  // namespace app::autoplay
