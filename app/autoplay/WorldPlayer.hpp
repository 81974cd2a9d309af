#pragma once
// Plays the map "World": turns the planet until the aim is on the most rewarding city or
// laboratory in range, attacks, takes the doubled reward as its AdChoice says, continues, and
// selects a laboratory it took when the map offers it.
#include <cstdint>
#include <memory>
#include <random>

#include "app/autoplay/Autoplay.hpp"

namespace app::autoplay {

// Whether the bot watches the advertisement at a result panel: with willingness below 0, at every
// other strike; otherwise with that chance, drawn from a generator of its own (the game's random
// numbers stay the game's).
class AdChoice {
 public:
  AdChoice(float willingness, std::uint64_t seed) : willingness_(willingness), generator_(seed) {}
  bool Watches(int strike) {
    if (willingness_ < 0.0f) return strike % 2 == 0;
    return static_cast<double>(generator_() >> 11) * 0x1.0p-53 < willingness_;
  }

 private:
  float willingness_;
  std::mt19937_64 generator_;
};

std::unique_ptr<ScenePlayer> MakeWorldPlayer(const SceneView& view, std::shared_ptr<AdChoice> ads);

}  // namespace app::autoplay
