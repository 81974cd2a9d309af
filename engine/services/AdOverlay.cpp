/*
 * Stops the game and takes over its input while the local network shows an advertisement, and
 * works out where the advertisement's parts sit. The constructor hooks the displayed and hidden
 * events of both kinds; they drive Cover and Uncover, which set and undo the pause and the input
 * capture. While captured, input arrives in OnEvent, which tests it against the boxes of LayoutFor
 * and ends the advertisement through the network's Close. The countdown is read from the network's
 * overlay on each call, so no copy of it is kept here.
 */
#include "engine/services/AdOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.hpp"

namespace engine::services {

// On a 1080 x 1920 screen with dpiScale 1 the unit is 1080, the button 140.4 and the margin 43.2,
// so the button spans (896.4, 1736.4) to (1036.8, 1876.8). The picture's side is min(907.2, 960) =
// 907.2.
AdOverlay::Layout AdOverlay::LayoutFor(const Screen& screen) {
  Layout layout;
  // At least one pixel, so a screen of size zero still gives boxes with a positive size.
  const float w = static_cast<float>(std::max(1, screen.width));
  const float h = static_cast<float>(std::max(1, screen.height));
  const float unit = std::min(w, h);
  layout.screen = {{0.0f, 0.0f}, {w, h}};
  // The close button in the top right corner: big enough for a thumb on any phone.
  const float button = std::max(0.13f * unit, 48.0f * screen.dpiScale);
  const float margin = 0.04f * unit;
  layout.closeButton = {{w - margin - button, h - margin - button}, {w - margin, h - margin}};
  // The advertisement fills the middle of the screen under the button.
  const float side = std::min(0.84f * w, 0.5f * h);
  const Vector2 centre(0.5f * w, 0.56f * h);
  layout.picture = {centre - Vector2(side * 0.5f), centre + Vector2(side * 0.5f)};
  layout.textSize = std::max(0.065f * unit, 16.0f * screen.dpiScale);
  layout.noteSize = std::max(0.045f * unit, 13.0f * screen.dpiScale);
  // The y axis points up, so subtracting puts the name below the picture, and the note below the
  // name.
  layout.name = {0.5f * w, layout.picture.min.y - 1.6f * layout.textSize};
  layout.note = {0.5f * w, layout.name.y - 1.8f * layout.noteSize};
  return layout;
}

AdOverlay::AdOverlay(Engine& engine) : engine_(engine) {
  // The cast gives null for a missing network and for one of another type alike; showing() is then
  // false and the destructor has nothing to undo.
  network_ = dynamic_cast<LocalAdNetwork*>(engine.Get<AdNetwork>());
  if (!network_) return;
  int i = 0;
  for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
    AdEvents& events = network_->Events(kind);
    // The tokens lie as displayed, hidden for each kind in turn; the destructor must walk them in
    // this same order.
    tokens_[i++] = events.onDisplayed.Add([this](const std::string&) { Cover(); });
    tokens_[i++] = events.onHidden.Add([this](const std::string&) { Uncover(); });
  }
  // An advertisement may already be up, and its displayed event has then gone by.
  if (showing()) Cover();
}

AdOverlay::~AdOverlay() {
  if (!network_) return;
  // The stored pointer is only compared here: it is used for the removal just when the engine
  // still holds that same network.
  if (dynamic_cast<LocalAdNetwork*>(engine_.Get<AdNetwork>()) == network_) {
    int i = 0;
    for (const AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
      AdEvents& events = network_->Events(kind);
      events.onDisplayed.Remove(tokens_[i++]);
      events.onHidden.Remove(tokens_[i++]);
    }
  }
  // The capture's callback holds this object, so it has to be cleared before the object goes.
  Uncover();
}

int AdOverlay::SecondsLeft() const {
  const LocalAdNetwork::Overlay* shown = overlay();
  // Rounds up, so 2.3 s reads 3; the small subtraction keeps 3.00005 from reading 4.
  return shown ? static_cast<int>(std::ceil(std::max(0.0f, shown->remaining) - 1e-4f)) : 0;
}

std::string AdOverlay::Note() const {
  const LocalAdNetwork::Overlay* shown = overlay();
  if (!shown) return "";
  const bool rewarded = shown->kind == AdKind::Rewarded;
  if (shown->remaining > 0.0f) {
    return rewarded ? "Reward in " + std::to_string(SecondsLeft()) + " s"
                    : "Ad closes in " + std::to_string(SecondsLeft()) + " s";
  }
  return rewarded ? "Reward earned!" : "Thanks for watching";
}

// The game stops beneath the advertisement: its time, and every tap and key.
void AdOverlay::Cover() {
  engine_.time().paused = true;
  pressedOnClose_ = -1;
  if (Input* input = engine_.Get<Input>()) input->SetCapture([this](const InputEvent& event) { OnEvent(event); });
}

void AdOverlay::Uncover() {
  engine_.time().paused = false;
  pressedOnClose_ = -1;
  if (Input* input = engine_.Get<Input>()) input->ClearCapture();
}

// Closing by tap takes a press and a release of the same pointer on the button, with the countdown
// over at the release. The layout is worked out anew for each event, so it follows a change of
// screen size.
void AdOverlay::OnEvent(const InputEvent& event) {
  if (!showing()) return;
  const Layout layout = LayoutFor(engine_.screen());
  switch (event.kind) {
    case InputEvent::Kind::Down:
      if (layout.closeButton.Contains(event.position)) pressedOnClose_ = event.id;
      break;
    case InputEvent::Kind::Up:
      if (event.id == pressedOnClose_ && layout.closeButton.Contains(event.position) && closeShown()) {
        network_->Close();
        return;
      }
      if (event.id == pressedOnClose_) pressedOnClose_ = -1;
      break;
    case InputEvent::Kind::Key:
      // The back key leaves at once; before the end that gives up a reward.
      if (event.key == Key::Escape && event.down) network_->Close();
      break;
    case InputEvent::Kind::Move:
      break;
  }
}

}  // namespace engine::services
