/*
 * Translates between sound cues and their text names, and picks the strike sound for a mined
 * product. Both name lookups share one table indexed by the enum value.
 */
#include "game/services/SoundCue.hpp"

namespace game {
namespace {

// The order must match the enum: MineOil has value 1 and so takes the second text. A swapped pair
// would silently exchange two sounds.
constexpr std::string_view kNames[kSoundCueCount] = {
    "ButtonTap",    "MineOil", "MineSaltpeter", "MineRedOre",  "StackLand",     "Unload",
    "ProductReady", "CoinFly", "CoinLand",      "LotFinished", "UpgradeBought", "CountdownTick",
    "CountdownGo",  "Launch",  "RocketFlight",  "Impact",      "TileTaken",     "ResultMoney",
};

}  // namespace

std::string_view SoundCueName(SoundCue cue) {
  const int index = static_cast<int>(cue);
  // A value outside the enum gives an empty name.
  return index >= 0 && index < kSoundCueCount ? kNames[index] : std::string_view();
}

std::optional<SoundCue> SoundCueFromName(std::string_view name) {
  for (int i = 0; i < kSoundCueCount; ++i) {
    if (kNames[i] == name) return static_cast<SoundCue>(i);
  }
  return std::nullopt;
}

std::optional<SoundCue> MiningCueFor(ProductType product) {
  switch (product) {
    case ProductType::Oil:
      return SoundCue::MineOil;
    case ProductType::Saltpeter:
      return SoundCue::MineSaltpeter;
    case ProductType::RedOre:
      return SoundCue::MineRedOre;
    default:
      return std::nullopt;
  }
}

}  // namespace game
