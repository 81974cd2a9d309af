#pragma once
// The player's profile folder: saves, the log, analytics and settings live there.
#include <string>

namespace engine {

// $XDG_DATA_HOME/missile-base, else ~/.local/share/missile-base, else ./missile-base-profile.
std::string DefaultProfileDirectory();
// Creates the folder (and its parents); false when that is impossible.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
