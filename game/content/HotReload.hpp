#pragma once
// F5 in a window: the designer data (the configurations and every lab layout) is read again and the
// open scene is rebuilt in place from it; the saves stay as they are, so the rebuilt lab restores
// every lot, the money and the levels. A file that now fails keeps the data as it was, and the
// error shows on screen until the next scene opens.
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/content/DesignerData.hpp"

namespace game::content {

class DesignerDataHotReload : public engine::EngineModule {
 public:
  explicit DesignerDataHotReload(std::string assetsDirectory) : assets_(std::move(assetsDirectory)) {}

  // Reads the files again; true when the scene will be rebuilt from them at the end of this frame.
  bool Reload(engine::Engine& engine);
  // Why the last reload was refused; empty after one that worked.
  const std::string& lastError() const { return lastError_; }

  bool RunsAt(engine::FrameStage stage) const override { return stage == engine::FrameStage::Input; }
  void OnStage(engine::FrameStage stage, engine::Engine& engine) override;

  static constexpr const char* kErrorObject = "Reload error";

 private:
  std::string assets_;
  // What the data held before the last reload: the old scene may point into it until it is gone.
  std::unique_ptr<DesignerData> retired_;
  std::string lastError_;
};

}  // namespace game::content
