#pragma once
// The page's view into the running game: the web page and its browser test ask it for the frame
// count, where an object stands, where a UI element is on the page, a label's text and a saved
// preference. Only the web build answers; on the desktop this does nothing.
#include <memory>

namespace engine {
class Engine;
}

namespace app {

void ExposeToPage(const std::shared_ptr<engine::Engine>& engine);

}  // namespace app
