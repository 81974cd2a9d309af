/*
 * Polls the store's health each frame and redraws on a change; without a store the health counts
 * as Fine.
 */
#include "game/ui/StorageBanner.hpp"

#include "engine/core/Engine.hpp"
#include "game/ui/ViewBinding.hpp"

namespace game {

void StorageBanner::Update(float) {
  const auto* store = engine().Get<engine::PreferenceStore>();
  const engine::StoreHealth health = store ? store->health() : engine::StoreHealth::Fine;
  // drawn_ lets the first frame through, as shown_ already starts at Fine.
  if (drawn_ && health == shown_) return;
  drawn_ = true;
  shown_ = health;
  if (text) text->SetText(engine::StoreHealthMessage(health));
  Show(panel.Get(), health != engine::StoreHealth::Fine);
}

}  // namespace game
