#include "app/autoplay/Players.hpp"

#include "app/autoplay/Autoplay.hpp"
#include "app/autoplay/DemoPlayer.hpp"
#include "app/autoplay/LabPlayer.hpp"
#include "app/autoplay/WorldPlayer.hpp"

namespace app::autoplay {

void AddPlayers(Autoplay& autoplay) {
  autoplay.AddPlayer(MakeDemoPlayer);
  // One choice of advertisements for the whole run: its generator goes on from map to map.
  auto ads = std::make_shared<AdChoice>(autoplay.settings().adWillingness, autoplay.settings().seed);
  autoplay.AddPlayer([ads](const SceneView& view) { return MakeWorldPlayer(view, ads); });
  const BotTraits traits = autoplay.settings().traits;
  autoplay.AddPlayer([traits](const SceneView& view) { return MakeLabPlayer(view, traits); });
}

}  // namespace app::autoplay
