#pragma once
namespace app::autoplay {

class Autoplay;

// Teaches the bot every scene it knows how to play.
void AddPlayers(Autoplay& autoplay);

}  // namespace app::autoplay
