#pragma once
// One line across the screen while the player's progress is not being kept: the saves are
// read-only, or the last save failed (a full disk). It takes no taps and goes as soon as a save
// succeeds again.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Label.hpp"

namespace game {

class StorageBanner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // shown while the store is not fine
  engine::Ref<engine::ui::Label> text;

  void Update(float dt) override;

  engine::StoreHealth shownHealth() const { return shown_; }

 private:
  engine::StoreHealth shown_ = engine::StoreHealth::Fine;
  bool drawn_ = false;
};

}  // namespace game
