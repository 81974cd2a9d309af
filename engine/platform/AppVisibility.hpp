#pragma once
// Whether the game is on screen. The window front end reports it when the window is iconified or
// restored; services (the social network's visibility callback) subscribe. Headless runs are
// always shown.
#include "engine/core/Event.hpp"

namespace engine {

class AppVisibility {
 public:
  bool shown() const { return shown_; }
  // Notifies only on a change.
  void Report(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    onVisibilityChanged.Invoke(shown);
  }
  Event<bool> onVisibilityChanged;

 private:
  bool shown_ = true;
};

}  // namespace engine
