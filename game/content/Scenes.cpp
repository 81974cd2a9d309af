/*
 * Maps scene names to the functions that build them. RegisterScenes puts the startup, lab and map
 * builders in first, then gives each reachable name that still has no builder a placeholder
 * notice. The reachable names come from two constants, the DesignerData the engine holds and the
 * map, so that data has to be in the engine before registration for its labs to count. The startup
 * scene hands the same list of labs to Bootstrap.
 */
#include "game/content/Scenes.hpp"

#include <filesystem>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/LabScenes.hpp"
#include "game/content/WorldScene.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/core/StartupSplash.hpp"
#include "game/services/DeploymentSettings.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/Max.hpp"

namespace game::content {

namespace {

std::vector<std::string> LabScenes(const engine::Engine& engine);

void BuildStartup(engine::Engine& engine, engine::Scene&) {
  auto* bootstrap = engine.CreateObject("Bootstrap")->AddComponent<Bootstrap>();
  bootstrap->firstDefaultScene = kFirstLabScene;
  bootstrap->labScenes = LabScenes(engine);
  StartupSplash::Build(engine, bootstrap);
  engine.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
  const auto* settings = engine.Get<DeploymentSettings>();
  // An engine without DeploymentSettings still gets its Max, built from default settings.
  engine.CreateObject("Max")->AddComponent<Max>(settings ? *settings : DeploymentSettings());
}

// Stands in for a scene that is not built yet, so the game's flow runs from end to end.
// It says on screen which scene this is.
void BuildPlaceholder(engine::Engine& engine, engine::Scene& scene) {
  engine.CreateObject("Placeholder");
  BuildNoticeScreen(engine, scene.name() + "<br><size=60%>is not built yet", 64.0f);
  engine::Log::Info("scene '" + scene.name() + "' is a placeholder");
}

// The labs built from layouts and the laboratories' labs.
std::vector<std::string> LabScenes(const engine::Engine& engine) {
  // Names may repeat, for example when a layout describes the first lab. Nothing is removed here;
  // the Has check in RegisterScenes skips the second one.
  std::vector<std::string> names{kDefaultLabScene, kFirstLabScene};
  if (const auto* data = engine.Get<DesignerData>()) {
    for (const auto& layout : data->layouts) names.push_back(layout.sceneName);
    for (const auto& lab : data->globalGameConfig.laboratories) names.push_back(lab.laboratorySceneName);
  }
  return names;
}

// Every scene the flow can reach: the labs and the map.
std::vector<std::string> ReachableScenes(const engine::Engine& engine) {
  std::vector<std::string> names = LabScenes(engine);
  names.push_back(kWorldScene);
  return names;
}

}  // namespace

std::string ProblemLines(const std::string& problem) {
  std::string lines;
  size_t from = 0;
  // Cuts at each ": ". "/path/file.json: field: reason" gives "/path/file.json", shortened to
  // "file.json", then "field", then "reason", where no separator is left and the loop breaks. Only
  // the part at position 0 is treated as a path. A reason that holds ": " itself is spread over
  // more lines, and an empty problem gives an empty string.
  for (size_t at = problem.find(": "); from < problem.size(); at = problem.find(": ", from)) {
    std::string part = problem.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (from == 0) part = std::filesystem::path(part).filename().string();
    lines += (lines.empty() ? "" : "<br>") + part;
    if (at == std::string::npos) break;
    from = at + 2;
  }
  return lines;
}

void BuildNoticeScreen(engine::Engine& engine, const std::string& caption, float fontSize) {
  engine::GameObject* canvas = engine::ui::CreateUIObject(engine, "Canvas", nullptr);
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* text = engine::ui::CreateUIObject(engine, "Caption", canvas);
  text->GetComponent<engine::ui::RectTransform>()->Stretch(60.0f);
  auto* label = text->AddComponent<engine::ui::Label>();
  label->fontSize = fontSize;
  label->SetText(caption);
}

void RegisterScenes(engine::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.Register(kStartupScene, BuildStartup);
  RegisterLabScenes(engine);
  scenes.Register(kWorldScene, BuildWorld);
  // Runs last, because a placeholder only fills a name that is still free: registered earlier, it
  // would take the place of a real builder.
  for (const auto& name : ReachableScenes(engine)) {
    if (!scenes.Has(name)) scenes.Register(name, BuildPlaceholder);
  }
}

}  // namespace game::content
