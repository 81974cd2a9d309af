/*
 * Holds references to the screens that UIViewBuilder makes, and lets UIService open one by passing
 * itself in. It keeps no record of its own.
 */
#pragma once
// The scene's holder of its screen objects.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/core/SceneTransition.hpp"
#include "game/ui/GlobalMapGameScreen.hpp"
#include "game/ui/IdleGameScreen.hpp"
#include "game/ui/UpgradeWindow.hpp"

namespace game {

class UIService;

class UIView : public engine::Component {
 public:
  engine::Ref<IdleGameScreen> idleGameScreen;
  engine::Ref<GlobalMapGameScreen> globalMapGameScreen;
  engine::Ref<UpgradeWindow> upgradeWindow;
  engine::Ref<SceneTransition> sceneTransition;
  // The joystick's area, shown with the lab and hidden on the map.
  engine::Ref<engine::GameObject> controlPanel;

  void ConstructIdleGameScreen(UIService& uiService);
  void ConstructGlobalGameScreen(UIService& uiService);
  void ConstructUpgradeWindow(UIService& uiService);
};

}  // namespace game
