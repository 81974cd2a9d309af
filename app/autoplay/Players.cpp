#include "app/autoplay/Players.hpp"

#include "app/autoplay/Autoplay.hpp"
#include "app/autoplay/DemoPlayer.hpp"
#include "app/autoplay/LabPlayer.hpp"
#include "app/autoplay/WorldPlayer.hpp"

namespace app::autoplay {

void AddPlayers(Autoplay& autoplay) {
  autoplay.AddPlayer(MakeDemoPlayer);
  autoplay.AddPlayer(MakeWorldPlayer);
  const BotTraits traits = autoplay.settings().traits;
  autoplay.AddPlayer([traits](const SceneView& view) { return MakeLabPlayer(view, traits); });
}

}  // namespace app::autoplay
