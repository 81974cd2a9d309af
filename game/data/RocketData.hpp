#pragma once
// The rocket being built and the planet tiles the player holds, stored as JSON under the key its
// owner gives ("rocketData"). Construction never saves.
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"
#include "engine/storage/PreferenceStore.hpp"

namespace game {

class RocketData {
 public:
  RocketData(engine::PreferenceStore& store, std::string rocketDataPrefsKey);

  // Distance, radius and damage back to 1.
  void ClearRocketParameters();
  void Save();
  engine::json::Json ToJson() const;
  void ReadFrom(const engine::json::Json& object);

  float distance = 1.0f;
  float radius = 1.0f;
  float damage = 1.0f;
  int income = 1;  // always 1; stored, read by nobody
  std::vector<int> playerTiles;
  std::string rocketDataPrefsKey;  // not stored

 private:
  engine::PreferenceStore& store_;
};

}  // namespace game
