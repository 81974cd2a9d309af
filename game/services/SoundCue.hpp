#pragma once
// Every moment of the game that makes a sound. The sound bank names them by these texts.
#include <optional>
#include <string_view>

#include "game/data/ProductType.hpp"

namespace game {

enum class SoundCue {
  ButtonTap,
  MineOil,        // a mining strike on an oil deposit
  MineSaltpeter,  // ... on a saltpeter deposit
  MineRedOre,     // ... on a red ore deposit
  StackLand,      // a product lands on top of the character's stack
  Unload,         // a product goes from the stack into a station
  ProductReady,   // a building puts a finished product into its output station
  CoinFly,        // a coin leaves the character for a lot
  CoinLand,       // the coin arrives
  LotFinished,    // a lot is paid and its building appears
  UpgradeBought,
  CountdownTick,  // each second of the launcher's countdown
  CountdownGo,    // "GO!"
  Launch,
  RocketFlight,  // the rocket's flight across the map, from launch to arrival
  Impact,
  TileTaken,    // one tile taken by the strike
  ResultMoney,  // the result panel counts the money
};

inline constexpr int kSoundCueCount = static_cast<int>(SoundCue::ResultMoney) + 1;

// "ButtonTap", "MineOil", ...
std::string_view SoundCueName(SoundCue cue);
std::optional<SoundCue> SoundCueFromName(std::string_view name);
// The mining strike of a deposit's product; nothing for a product no deposit yields.
std::optional<SoundCue> MiningCueFor(ProductType product);

}  // namespace game
