#pragma once
// The player's input for one engine: pointers (touch or mouse), keys and named axes.
//
// Front ends (window, replay, autoplay) and tests inject raw events at any time; they take effect
// at the next frame's input stage, so a frame sees one consistent state. A press and its release
// in one frame still make a tap: the release takes effect a frame later. The user interface claims
// the pointers that land on it during the input stage; gameplay (the joystick) ignores claimed ones.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {

enum class PointerPhase { Began, Moved, Stationary, Ended };

struct Pointer {
  int id = 0;
  Vector2 position{0.0f};  // screen pixels, origin bottom left
  Vector2 delta{0.0f};     // since the previous frame
  Vector2 startPosition{0.0f};
  PointerPhase phase = PointerPhase::Began;
  bool claimedByUI = false;
};

enum class Key {
  W, A, S, D, Up, Down, Left, Right, Space, Enter, Escape, Tab, F1, F2, F3, F5, Count
};

// One raw event as a front end delivers it: a pointer going down, moving or coming up, or a key.
struct InputEvent {
  enum class Kind { Down, Move, Up, Key };
  Kind kind = Kind::Down;
  int id = 0;              // pointers
  Vector2 position{0.0f};  // pointers
  Key key = Key::Count;    // keys
  bool down = false;       // keys

  bool operator==(const InputEvent& other) const {
    return kind == other.kind && id == other.id && position == other.position && key == other.key && down == other.down;
  }
};

class Input : public EngineModule {
 public:
  // Raw events.
  void InjectPointerDown(int id, const Vector2& position);
  void InjectPointerMove(int id, const Vector2& position);
  void InjectPointerUp(int id, const Vector2& position);
  void InjectKey(Key key, bool down);
  void Inject(const InputEvent& event);

  // At each input stage, before they take effect: the raw events injected since the last input
  // stage, in their order (recordings of play listen here).
  Event<const std::vector<InputEvent>&> onFrameEvents;

  // This frame's pointers: began this frame, held (moved or stationary), or ended this frame.
  const std::vector<Pointer>& pointers() const { return pointers_; }
  const Pointer* FindPointer(int id) const;
  void ClaimPointer(int id);  // the UI took it
  bool IsPointerClaimed(int id) const;

  // While a capture is set, every raw event goes to it instead of the game (something covers the
  // whole screen): the game's pointers vanish without a release, so nothing they held is clicked,
  // no new ones begin, and every key reads as up. Recordings still hear every event.
  void SetCapture(std::function<void(const InputEvent&)> capture) { capture_ = std::move(capture); }
  void ClearCapture() { capture_ = nullptr; }
  bool captured() const { return static_cast<bool>(capture_); }

  bool GetKey(Key key) const { return keys_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keys_[Index(key)] && !previousKeys_[Index(key)]; }
  bool GetKeyUp(Key key) const { return !keys_[Index(key)] && previousKeys_[Index(key)]; }

  // "Horizontal" and "Vertical": the on-screen joystick's value when it is held, else the keys
  // (A/D or left/right, S/W or down/up), each -1..1.
  float GetAxis(std::string_view name) const;
  // The on-screen joystick writes its axes here every frame; zero when released.
  void SetJoystickAxes(const Vector2& value) { joystick_ = value; }
  Vector2 JoystickAxes() const { return joystick_; }

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Input; }
  void OnStage(FrameStage stage, Engine& engine) override;

 private:
  using RawEvent = InputEvent;
  void NotifyArrivals();
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  Pointer* Find(int id);
  void Apply(const RawEvent& event);
  bool WaitsForNextFrame(const RawEvent& event, const std::vector<RawEvent>& waiting) const;

  std::vector<RawEvent> queue_;
  std::vector<RawEvent> waiting_;     // the events that wait for the next frame, while sorting
  std::vector<InputEvent> arrivals_;  // injected since the last input stage, for onFrameEvents
  std::vector<InputEvent> notifying_;
  std::vector<Pointer> pointers_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  std::array<bool, static_cast<size_t>(Key::Count)> previousKeys_{};
  Vector2 joystick_{0.0f};
  std::function<void(const InputEvent&)> capture_;
};

}  // namespace engine
