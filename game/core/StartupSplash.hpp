#pragma once
// The start-up scene's screen while the outside services start: the game's title, a progress bar
// and a line that says what is being waited for.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/Bootstrap.hpp"

namespace engine {
class Engine;
}

namespace game {

class StartupSplash : public engine::Component {
 public:
  static constexpr const char* kTitle = "MISSILE BASE";

  engine::Ref<Bootstrap> bootstrap;
  engine::Ref<engine::ui::Slider> bar;
  engine::Ref<engine::ui::Label> status;

  // Builds the splash's canvas in the open scene and returns it.
  static StartupSplash* Build(engine::Engine& engine, Bootstrap* bootstrap);

 protected:
  void Update(float deltaTime) override;
};

}  // namespace game
