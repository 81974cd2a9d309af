/*
 * Shows the empty line while no active group is in the container, checked late each frame.
 */
#include "game/ui/TabView.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void TabView::LateUpdate(float) {
  engine::GameObject* message = emptyMessage.Get();
  const engine::GameObject* list = container.Get();
  if (!message || !list) return;
  bool empty = true;
  for (const engine::Transform* child : list->transform().children()) {
    const engine::GameObject& group = child->gameObject();
    // A group on its way out no longer counts, though it is still listed.
    if (group.activeSelf() && !group.IsDestroying()) empty = false;
  }
  if (message->activeSelf() != empty) message->SetActive(empty);
}

}  // namespace game
