#include "engine/input/Input.hpp"

#include <algorithm>

namespace engine {

void Input::InjectPointerDown(int id, const Vector2& position) {
  Inject({RawEvent::Kind::Down, id, position, Key::Count, false});
}
void Input::InjectPointerMove(int id, const Vector2& position) {
  Inject({RawEvent::Kind::Move, id, position, Key::Count, false});
}
void Input::InjectPointerUp(int id, const Vector2& position) {
  Inject({RawEvent::Kind::Up, id, position, Key::Count, false});
}
void Input::InjectKey(Key key, bool down) { Inject({RawEvent::Kind::Key, 0, Vector2(0.0f), key, down}); }

void Input::Inject(const InputEvent& event) {
  queue_.push_back(event);
  if (onFrameEvents.Count() > 0) arrivals_.push_back(event);
}

void Input::OnStage(FrameStage, Engine&) {
  NotifyArrivals();
  // Pointers that ended last frame are gone; the rest are stationary until they move.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const Pointer& p) { return p.phase == PointerPhase::Ended; }),
                  pointers_.end());
  for (Pointer& p : pointers_) {
    p.phase = PointerPhase::Stationary;
    p.delta = Vector2(0.0f);
  }
  previousKeys_ = keys_;
  if (capture_) {
    pointers_.clear();
    keys_.fill(false);
    size_t taken = 0;
    while (taken < queue_.size() && capture_) {
      const auto capture = capture_;  // the handler may end the capture
      capture(queue_[taken++]);
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(taken));
    if (capture_) return;  // otherwise what came after the capture ended reaches the game
  }
  // The two lists trade places, so neither gives up its room: a steady stream of moves allocates
  // nothing.
  waiting_.clear();
  for (const RawEvent& event : queue_) {
    if (WaitsForNextFrame(event, waiting_)) {
      waiting_.push_back(event);
    } else {
      Apply(event);
    }
  }
  queue_.swap(waiting_);
}

// A release that arrives in the frame of its press waits for the next frame, so the press is seen
// (a quick tap on a button still clicks it, a key still counts as pressed); so does a press in the
// frame of its release. Whatever follows for the same pointer or key waits behind it.
bool Input::WaitsForNextFrame(const RawEvent& event, const std::vector<RawEvent>& waiting) const {
  const bool isKey = event.kind == RawEvent::Kind::Key;
  for (const RawEvent& earlier : waiting) {
    const bool earlierIsKey = earlier.kind == RawEvent::Kind::Key;
    if (isKey == earlierIsKey && (isKey ? earlier.key == event.key : earlier.id == event.id)) return true;
  }
  if (isKey) return event.down ? GetKeyUp(event.key) : GetKeyDown(event.key);
  const Pointer* pointer = FindPointer(event.id);
  if (!pointer) return false;
  return (event.kind == RawEvent::Kind::Up && pointer->phase == PointerPhase::Began) ||
         (event.kind == RawEvent::Kind::Down && pointer->phase == PointerPhase::Ended);
}

void Input::NotifyArrivals() {
  if (onFrameEvents.Count() == 0) return;
  // What a listener injects while it hears these goes to the next frame's arrivals.
  notifying_.swap(arrivals_);
  onFrameEvents.Invoke(notifying_);
  notifying_.clear();
}

void Input::Apply(const RawEvent& event) {
  switch (event.kind) {
    case RawEvent::Kind::Key:
      keys_[Index(event.key)] = event.down;
      break;
    case RawEvent::Kind::Down: {
      if (Find(event.id)) break;  // already down
      Pointer p;
      p.id = event.id;
      p.position = p.startPosition = event.position;
      p.phase = PointerPhase::Began;
      pointers_.push_back(p);
      break;
    }
    case RawEvent::Kind::Move: {
      Pointer* p = Find(event.id);
      if (!p || p->phase == PointerPhase::Ended) break;
      p->delta += event.position - p->position;
      p->position = event.position;
      if (p->phase != PointerPhase::Began) p->phase = PointerPhase::Moved;
      break;
    }
    case RawEvent::Kind::Up: {
      Pointer* p = Find(event.id);
      if (!p) break;
      p->delta += event.position - p->position;
      p->position = event.position;
      p->phase = PointerPhase::Ended;
      break;
    }
  }
}

Pointer* Input::Find(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const Pointer* Input::FindPointer(int id) const {
  for (const Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void Input::ClaimPointer(int id) {
  if (Pointer* p = Find(id)) p->claimedByUI = true;
}

bool Input::IsPointerClaimed(int id) const {
  const Pointer* p = FindPointer(id);
  return p && p->claimedByUI;
}

float Input::GetAxis(std::string_view name) const {
  auto keyAxis = [this](Key negativeA, Key negativeB, Key positiveA, Key positiveB) {
    float value = 0.0f;
    if (GetKey(negativeA) || GetKey(negativeB)) value -= 1.0f;
    if (GetKey(positiveA) || GetKey(positiveB)) value += 1.0f;
    return value;
  };
  if (name == "Horizontal") {
    return joystick_ != Vector2(0.0f) ? joystick_.x : keyAxis(Key::A, Key::Left, Key::D, Key::Right);
  }
  if (name == "Vertical") {
    return joystick_ != Vector2(0.0f) ? joystick_.y : keyAxis(Key::S, Key::Down, Key::W, Key::Up);
  }
  return 0.0f;
}

}  // namespace engine
