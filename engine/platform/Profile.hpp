#pragma once
// The player's profile folder: saves, the log, analytics and settings live there.
#include <string>
#include <vector>

namespace engine {

// $XDG_DATA_HOME/missile-base, else ~/.local/share/missile-base, else ./missile-base-profile.
std::string DefaultProfileDirectory();
// Creates the folder (and its parents); false when that is impossible.
bool EnsureDirectory(const std::string& path);
// Makes what was written into the profile folder durable. The desktop's files already are; the
// browser keeps them in its own storage only when told to, and copies them there in the
// background (a second call while a copy runs makes one more copy after it).
void PersistProfile();

// The profile's store: the saves' database (its side files share its name as a prefix) and the lock.
inline constexpr const char* kPreferencesFileName = "preferences.db";

// True when path names one of the profile's own files, however it is spelled (through "..", a
// symbolic link or a second hard link): the saves' database or a file named in ownFiles, and every
// file beside one of them that bears its name ("preferences.db-wal", "preferences.db.damaged.1"). An output of the game (a recording, a
// picture, a report) must never be written over them.
bool IsProfileFile(const std::string& profile, const std::string& path, const std::vector<std::string>& ownFiles);

}  // namespace engine
