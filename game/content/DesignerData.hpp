#pragma once
// The designer data the game loads at start from its assets folder.
#include <string>
#include <vector>

#include "game/data/Config.hpp"
#include "game/data/GlobalGameConfig.hpp"
#include "game/data/LabLayout.hpp"

namespace game::content {

inline const char* const kGameConfigFile = "config/GameConfig.json";
inline const char* const kGlobalGameConfigFile = "config/GlobalGameConfig.json";
// One file per lab scene, named after the scene ("layouts/Laboratory 2.json").
inline const char* const kLayoutsFolder = "layouts";
inline const char* const kAssetsEnvironment = "MISSILE_BASE_ASSETS";

// A lab scene whose layout can't be used, and why; the scene refuses to open.
struct LayoutProblem {
  std::string sceneName;
  std::string error;
};

struct DesignerData {
  Config config;
  GlobalGameConfig globalGameConfig;
  std::vector<LabLayout> layouts;        // in the order of their scene names
  std::vector<LayoutProblem> problems;  // the layouts that failed to load

  // The usable layout of that scene, or null.
  const LabLayout* LayoutFor(const std::string& sceneName) const;
  // Why that scene's layout can't be used, or null when it can (or there is none).
  const LayoutProblem* ProblemFor(const std::string& sceneName) const;
};

// Where the assets are: the command line's folder, else $MISSILE_BASE_ASSETS, else an "assets"
// folder beside the executable (an installed game), else the source tree's assets folder.
std::string FindAssetsDirectory(const std::string& commandLine, const char* environment,
                                const std::string& executablePath);

// Loads both configurations and every layout; false and a message naming the file and the field
// when a configuration is unusable. A layout that fails (its file, a field, or a lot the
// configuration lacks) is kept out of `layouts` and listed in `problems` instead.
bool LoadDesignerData(const std::string& assetsDirectory, DesignerData& out, std::string& error);

}  // namespace game::content
