#pragma once
// The designer data the game loads at start from its assets folder.
#include <string>

#include "game/data/Config.hpp"
#include "game/data/GlobalGameConfig.hpp"

namespace game::content {

inline const char* const kGameConfigFile = "config/GameConfig.json";
inline const char* const kGlobalGameConfigFile = "config/GlobalGameConfig.json";
inline const char* const kAssetsEnvironment = "MISSILE_BASE_ASSETS";

struct DesignerData {
  Config config;
  GlobalGameConfig globalGameConfig;
};

// Where the assets are: the command line's folder, else $MISSILE_BASE_ASSETS, else an "assets"
// folder beside the executable (an installed game), else the source tree's assets folder.
std::string FindAssetsDirectory(const std::string& commandLine, const char* environment,
                                const std::string& executablePath);

// Loads both configurations; false and a message naming the file and the field on a problem.
bool LoadDesignerData(const std::string& assetsDirectory, DesignerData& out, std::string& error);

}  // namespace game::content
