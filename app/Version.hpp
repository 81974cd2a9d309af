#pragma once

namespace app {

// The game's version: a recording made by another version is not played back. Raise it with every
// change to what the game does with its input.
inline const char* const kGameVersion = "0.1.0";

}  // namespace app
