#pragma once
// The scene's hub of view data: it owns the screens' records and asks the screen holder to show and
// bind the right screen. The logic keeps a reference to the service and writes into its records.
#include <memory>

#include "engine/core/Object.hpp"
#include "game/ui/GlobalMapGameScreen.hpp"
#include "game/ui/IdleGameScreen.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace game {

class UIView;

class UIService {
 public:
  explicit UIService(UIView* uiView) : uiView(uiView) {}

  std::shared_ptr<IdleGameScreenViewData> idleGameScreenViewData;
  std::shared_ptr<GlobalMapGameScreenViewData> globalMapGameScreenViewData;
  std::shared_ptr<UpgradeWindowViewData> upgradeWindowViewData;
  engine::Ref<UIView> uiView;

  void ConstructIdleGameScreen();
  void ConstructGlobalGameScreen();
  void ConstructUpgradeWindow();
  void Dispose();
};

}  // namespace game
