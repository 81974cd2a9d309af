/*
 * Finds the assets folder and reads the designers' files from it into one DesignerData. The two
 * configuration files come first and are required; the layouts follow, because each is checked
 * against the loaded configuration. A layout that fails is set aside with its reason while the
 * others still load.
 */
#include "game/content/DesignerData.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/content/LabDecor.hpp"
#include "game/data/ConfigLoader.hpp"
#include "game/data/FirstMatch.hpp"

namespace game::content {

namespace {

// What a layout names beyond its own file: a configuration for every lot, and props the game can build.
bool CheckAgainstConfig(const LabLayout& layout, const Config& config, const std::string& fileName,
                        std::string& error) {
  // Stops at the first fault, so a layout reports one problem at a time, lots before props.
  const ConfigsService lookup(config);
  for (size_t i = 0; i < layout.lots.size(); ++i) {
    if (!lookup.ProducePlaceConfigFor(layout.lots[i].id)) {
      error = fileName + ": lots[" + std::to_string(i) + "].id: \"" + layout.lots[i].id +
              "\" has no place in " + kGameConfigFile;
      return false;
    }
  }
  for (size_t i = 0; i < layout.props.size(); ++i) {
    if (!IsPropKind(layout.props[i].kind)) {
      error = fileName + ": props[" + std::to_string(i) + "].kind: \"" + layout.props[i].kind +
              "\" is not a prop kind (" + PropKindNames() + ")";
      return false;
    }
  }
  return true;
}

// The layout files, sorted by name so that every run meets them in the same order.
std::vector<std::filesystem::path> LayoutFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  // With the error code nothing is thrown: a missing or unreadable folder simply gives an empty
  // list.
  for (std::filesystem::directory_iterator it(folder, ignored), end; !ignored && it != end; it.increment(ignored)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

const LabLayout* DesignerData::LayoutFor(const std::string& sceneName) const {
  // The return type is spelled out because a lambda would otherwise return the name by value, a
  // copy for each layout looked at.
  return FirstMatch(layouts, sceneName, [](const LabLayout& l) -> const std::string& { return l.sceneName; });
}

const LayoutProblem* DesignerData::ProblemFor(const std::string& sceneName) const {
  return FirstMatch(problems, sceneName, [](const LayoutProblem& p) -> const std::string& { return p.sceneName; });
}

// The first answer wins: command line, environment, an assets folder beside the program, then the
// path built in. Only the folder beside the program is checked for existence.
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
  for (const auto& file : LayoutFiles(root / kLayoutsFolder)) {
    LabLayout layout;
    layout.sceneName = file.stem().string();
    std::string problem;
    // The second check runs only on a layout that parsed, and whichever fails leaves its reason in
    // problem.
    if (LoadLabLayoutFile(file.string(), layout, problem) &&
        CheckAgainstConfig(layout, data.config, file.string(), problem)) {
      data.layouts.push_back(std::move(layout));
    } else {
      data.problems.push_back({file.stem().string(), problem});
    }
  }
  // Handed over only at the end, so a failed configuration leaves the caller's data untouched.
  out = std::move(data);
  return true;
}

}  // namespace game::content
