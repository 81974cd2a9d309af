#include "app/autoplay/Players.hpp"

#include "app/autoplay/Autoplay.hpp"
#include "app/autoplay/DemoPlayer.hpp"

namespace app::autoplay {

void AddPlayers(Autoplay& autoplay) { autoplay.AddPlayer(MakeDemoPlayer); }

}  // namespace app::autoplay
