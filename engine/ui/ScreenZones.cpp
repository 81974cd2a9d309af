/*
 * Puts a WorldKeepClear on the UISystem's register while it is enabled; disabling does nothing
 * when no system exists.
 */
#include "engine/ui/ScreenZones.hpp"

#include "engine/ui/UISystem.hpp"

namespace engine::ui {

void WorldKeepClear::OnEnable() { UISystem::For(engine()).Register(this); }
void WorldKeepClear::OnDisable() {
  if (UISystem* system = engine().Get<UISystem>()) system->Unregister(this);
}

}  // namespace engine::ui
