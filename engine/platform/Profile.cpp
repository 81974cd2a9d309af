/*
 * Chooses the profile folder from the environment, creates it, and tells whether a path would land
 * on one of the profile's own files. That check first compares the resolved folder and name, which
 * needs no existing target. Only then does it compare file identity with the own files in the
 * folder, which catches hard links.
 */
#include "engine/platform/Profile.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

std::string DefaultProfileDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/missile-base";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/missile-base";
  return "missile-base-profile";
}

bool EnsureDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // Asks for the resulting state, since create_directories also returns false for a folder that
  // was already there.
  return std::filesystem::is_directory(path, error);
}

bool IsProfileFile(const std::string& profile, const std::string& path, const std::vector<std::string>& ownFiles) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(fs::absolute(profile, error), error);
  const fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
  const std::string name = target.filename().string();
  // A file of its own, or one beside it that bears its name ("-wal", ".damaged.2").
  const auto sideOf = [](const std::string& candidate, const std::string& file) {
    // With file "preferences.db", "preferences.db-wal" matches but "preferences.dbx" doesn't: the
    // name must end there or go on with '-' or '.'.
    return candidate.rfind(file, 0) == 0 &&
           (candidate.size() == file.size() || candidate[file.size()] == '-' || candidate[file.size()] == '.');
  };
  const auto own = [&](const std::string& candidate) {
    return sideOf(candidate, kPreferencesFileName) ||
           std::any_of(ownFiles.begin(), ownFiles.end(), [&](const std::string& f) { return sideOf(candidate, f); });
  };
  if (target.parent_path() == folder && own(name)) return true;
  // The same file under another name (a hard link elsewhere).
  if (!fs::exists(target, error)) return false;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (own(entry.path().filename().string()) && fs::equivalent(entry.path(), target, error)) return true;
  }
  return false;
}

}  // namespace engine
