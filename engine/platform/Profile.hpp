#pragma once
// The player's profile folder: saves, the log, analytics and settings live there.
#include <string>

namespace engine {

// $XDG_DATA_HOME/missile-base, else ~/.local/share/missile-base, else ./missile-base-profile.
std::string DefaultProfileDirectory();
// Creates the folder (and its parents); false when that is impossible.
bool EnsureDirectory(const std::string& path);
// Makes what was written into the profile folder durable. The desktop's files already are; the
// browser keeps them in its own storage only when told to, and copies them there in the
// background (a second call while a copy runs makes one more copy after it).
void PersistProfile();

}  // namespace engine
