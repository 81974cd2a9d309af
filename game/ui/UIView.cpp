/*
 * Switches between the lab's and the map's screen and passes each the record it is to show. The
 * control panel goes with the lab. Screens that are not set are skipped.
 */
#include "game/ui/UIView.hpp"

#include "game/ui/UIService.hpp"

namespace game {
namespace {
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
  return component ? &component->gameObject() : nullptr;
}
}  // namespace

void UIView::ConstructIdleGameScreen(UIService& uiService) {
  Show(ObjectOf(idleGameScreen), true);
  if (idleGameScreen) idleGameScreen->Construct(uiService.idleGameScreenViewData);
  Show(controlPanel.Get(), true);
  Show(ObjectOf(globalMapGameScreen), false);
}

void UIView::ConstructGlobalGameScreen(UIService& uiService) {
  Show(ObjectOf(globalMapGameScreen), true);
  if (globalMapGameScreen) globalMapGameScreen->Construct(uiService.globalMapGameScreenViewData);
  Show(controlPanel.Get(), false);
  Show(ObjectOf(idleGameScreen), false);
}

// Binds the record only: unlike the two above, it switches no object on or off here.
void UIView::ConstructUpgradeWindow(UIService& uiService) {
  if (upgradeWindow) upgradeWindow->Construct(uiService.upgradeWindowViewData);
}

}  // namespace game
