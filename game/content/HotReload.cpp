#include "game/content/HotReload.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "game/content/Scenes.hpp"

namespace game::content {

bool DesignerDataHotReload::Reload(engine::Engine& engine) {
  DesignerData* current = engine.Get<DesignerData>();
  auto fresh = std::make_unique<DesignerData>();
  std::string error;
  const bool loaded = current && LoadDesignerData(assets_, *fresh, error);
  if (loaded && !fresh->problems.empty()) error = fresh->problems.front().error;
  if (!loaded || !fresh->problems.empty()) {
    lastError_ = current ? error : "no designer data to reload";
    engine::Log::Error("reload refused, the designer data stays as it was: " + lastError_);
    engine.CreateObject(kErrorObject);
    BuildNoticeScreen(engine, "Reload refused<br><size=70%>" + ProblemLines(lastError_), 60.0f);
    return false;
  }
  // The data keeps its place in the engine; what it held lives on until the old scene is gone.
  std::swap(*current, *fresh);
  retired_ = std::move(fresh);
  lastError_.clear();
  RegisterScenes(engine);
  const std::string scene = engine.activeScene().name();
  engine::Log::Info("designer data reloaded from " + assets_ + "; rebuilding '" + scene + "'");
  engine.scenes().LoadScene(scene);
  return true;
}

void DesignerDataHotReload::OnStage(engine::FrameStage, engine::Engine& engine) {
  retired_.reset();  // the scene built on it was replaced at the end of the frame before
  const auto* input = engine.Get<engine::Input>();
  if (input && input->GetKeyDown(engine::Key::F5)) Reload(engine);
}

}  // namespace game::content
