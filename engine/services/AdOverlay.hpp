#pragma once
// The local ad network's advertisement as the player meets it. While one shows it covers the whole
// screen, the game's scaled time stands still (Time::paused) and every tap and key goes to it,
// never to the game beneath. It shows its placement's name and a countdown; when the countdown
// ends a close button appears, as real networks show it. A rewarded advertisement left before
// its end (the back key, Escape) grants nothing.
//
// The layout is worked out here, without graphics, so that what is drawn and what a tap hits are
// the same boxes; a renderer draws it through an overlay source.
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/services/LocalAdNetwork.hpp"

namespace engine {
class Input;
struct InputEvent;
}  // namespace engine

namespace engine::services {

class AdOverlay : public EngineModule {
 public:
  struct Box {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vector2 Centre() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
  };
  // Where the parts sit on a screen, pixels with the origin at the bottom left.
  struct Layout {
    Box screen;
    Box closeButton;     // also where the countdown stands until the button appears
    Box picture;         // the advertisement itself
    Vector2 name{0.0f};  // the baseline's centre of the placement's name
    Vector2 note{0.0f};  // the baseline's centre of the line under it
    float textSize = 0.0f;
    float noteSize = 0.0f;
  };
  static Layout LayoutFor(const Screen& screen);

  // Watches the engine's ad network; a network that is not the local one never shows an overlay.
  explicit AdOverlay(Engine& engine);
  ~AdOverlay() override;
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  bool showing() const { return network_ && network_->overlay().has_value(); }
  // The countdown is over: the close button shows and a tap on it closes the advertisement.
  bool closeShown() const { return showing() && network_->overlay()->remaining <= 0.0f; }
  const LocalAdNetwork::Overlay* overlay() const { return showing() ? &*network_->overlay() : nullptr; }
  // Whole seconds of the countdown left, as shown (0 once it is over).
  int SecondsLeft() const;
  // The line under the placement's name.
  std::string Note() const;

  bool RunsAt(FrameStage) const override { return false; }
  void OnStage(FrameStage, Engine&) override {}

 private:
  void Cover();
  void Uncover();
  void OnEvent(const InputEvent& event);

  Engine& engine_;
  LocalAdNetwork* network_ = nullptr;
  std::uint64_t tokens_[4] = {};
  int pressedOnClose_ = -1;  // the pointer that went down on the close button
};

}  // namespace engine::services
