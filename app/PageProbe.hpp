#pragma once
// The page's view into the running game: the web page and its browser test ask it for the frame
// count, where an object stands, where a UI element is on the page, a label's text and a saved
// preference. Only the web build answers; on the desktop this does nothing, and options come
// from the command line.
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app {

void ExposeToPage(const std::shared_ptr<engine::Engine>& engine);

// Whether the game's options come from a page's address, where a bad one is shown to the player
// and left out (its default taken) instead of refusing to start.
bool OptionsComeFromThePage();
// Shows the player what could not be taken from the address (a line of the page's notice).
void ShowOnPage(const std::string& problem);

}  // namespace app
