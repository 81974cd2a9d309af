#pragma once
// The two switches a player finds at once on the lab's and the map's screen: effects on / off and
// music on / off. A switched-off one wears a red slash. They act on the game's SoundService.
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

namespace game {

class SoundService;

class SoundButtons : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> effects;
  engine::Ref<engine::ui::Button> music;
  engine::Ref<engine::GameObject> effectsOff;  // the slashes
  engine::Ref<engine::GameObject> musicOff;

  // Binds the switches to the service; without one they are hidden.
  void Construct(SoundService* service);

 protected:
  void OnDestroy() override { Unbind(); }

 private:
  void Unbind();
  void Redraw();

  SoundService* service_ = nullptr;  // an engine module: outlives every scene object
  engine::EventToken muteToken_ = 0;
};

}  // namespace game
