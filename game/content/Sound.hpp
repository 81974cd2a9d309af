#pragma once
// Brings up the game's sound: the mixer on the machine's audio output (or silent), the sound bank
// from the assets folder, and the SoundService the game plays its moments through.
#include <string>

namespace engine {
class Engine;
}

namespace game::content {

// withDevice false (headless and picture runs) keeps the game silent. A machine without audio
// output, or a sound bank that can't be used, runs silent with a log line, never fails. Add it
// after the engine's input, window visibility and ad service.
void AddSound(engine::Engine& engine, const std::string& assetsDirectory, bool withDevice);

}  // namespace game::content
