#include "engine/platform/Profile.hpp"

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
  return std::filesystem::is_directory(path, error);
}

}  // namespace engine
