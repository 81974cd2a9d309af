#pragma once
// Draws the local ad network's advertisement over everything else on screen, once the renderer
// exists: a full-screen card with the placement's name, the countdown, and the close button once
// the countdown is over (the layout the taps are tested against, engine::services::AdOverlay).
namespace engine {
class Engine;
}

namespace app {

void AttachAdOverlayView(engine::Engine& engine);

}  // namespace app
