#include "game/content/DesignerData.hpp"

#include <filesystem>
#include <system_error>

#include "game/data/ConfigLoader.hpp"

namespace game::content {

std::string FindAssetsDirectory(const std::string& commandLine, const char* environment,
                                const std::string& executablePath) {
  if (!commandLine.empty()) return commandLine;
  if (environment && *environment) return environment;
  if (!executablePath.empty()) {
    std::error_code ignored;
    const auto beside = std::filesystem::path(executablePath).parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ignored)) return beside.string();
  }
  return MB_ASSETS_DIR;
}

bool LoadDesignerData(const std::string& assetsDirectory, DesignerData& out, std::string& error) {
  const std::filesystem::path root(assetsDirectory);
  DesignerData data;
  if (!LoadConfigFile((root / kGameConfigFile).string(), data.config, error)) return false;
  if (!LoadGlobalGameConfigFile((root / kGlobalGameConfigFile).string(), data.globalGameConfig, error)) return false;
  out = std::move(data);
  return true;
}

}  // namespace game::content
