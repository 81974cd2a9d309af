/*
 * Makes a fresh record for a screen, then has the view bind it; without a view the record still
 * exists.
 */
#include "game/ui/UIService.hpp"

#include "game/ui/UIView.hpp"

namespace game {

void UIService::ConstructIdleGameScreen() {
  // Stored before the call, since the view reads it back from this service. A second call replaces
  // the record, so fetch the pointer anew.
  idleGameScreenViewData = std::make_shared<IdleGameScreenViewData>();
  if (uiView) uiView->ConstructIdleGameScreen(*this);
}

void UIService::ConstructGlobalGameScreen() {
  globalMapGameScreenViewData = std::make_shared<GlobalMapGameScreenViewData>();
  if (uiView) uiView->ConstructGlobalGameScreen(*this);
}

void UIService::ConstructUpgradeWindow() {
  upgradeWindowViewData = std::make_shared<UpgradeWindowViewData>();
  if (uiView) uiView->ConstructUpgradeWindow(*this);
}

void UIService::Dispose() {
  if (idleGameScreenViewData) idleGameScreenViewData->Dispose();
}

}  // namespace game
