#include "game/content/Scenes.hpp"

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
#include "game/services/DeploymentSettings.hpp"
#include "game/services/FacebookManager.hpp"
#include "game/services/Max.hpp"

namespace game::content {

namespace {

void BuildStartup(engine::Engine& engine, engine::Scene&) {
  engine.CreateObject("Bootstrap")->AddComponent<Bootstrap>()->firstDefaultScene = kFirstLabScene;
  engine.CreateObject("FacebookManager")->AddComponent<FacebookManager>();
  const auto* settings = engine.Get<DeploymentSettings>();
  engine.CreateObject("Max")->AddComponent<Max>(settings ? *settings : DeploymentSettings());
}

// Stands in for a scene that is not built yet, so the game's flow runs from end to end.
// It says on screen which scene this is.
void BuildPlaceholder(engine::Engine& engine, engine::Scene& scene) {
  engine.CreateObject("Placeholder");
  engine::GameObject* canvas = engine::ui::CreateUIObject(engine, "Canvas", nullptr);
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* caption = engine::ui::CreateUIObject(engine, "Caption", canvas);
  caption->GetComponent<engine::ui::RectTransform>()->Stretch(60.0f);
  auto* label = caption->AddComponent<engine::ui::Label>();
  label->fontSize = 64.0f;
  label->SetText(scene.name() + "<br><size=60%>is not built yet");
  engine::Log::Info("scene '" + scene.name() + "' is a placeholder");
}

// Every scene the flow can reach: the labs, the laboratories' labs and the map.
std::vector<std::string> ReachableScenes(const engine::Engine& engine) {
  std::vector<std::string> names{kDefaultLabScene, kFirstLabScene, kWorldScene};
  if (const auto* data = engine.Get<DesignerData>()) {
    for (const auto& lab : data->globalGameConfig.laboratories) names.push_back(lab.laboratorySceneName);
  }
  return names;
}

}  // namespace

void RegisterScenes(engine::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.Register(kStartupScene, BuildStartup);
  RegisterLabScenes(engine);
  scenes.Register(kWorldScene, BuildWorld);
  for (const auto& name : ReachableScenes(engine)) {
    if (!scenes.Has(name)) scenes.Register(name, BuildPlaceholder);
  }
}

}  // namespace game::content
