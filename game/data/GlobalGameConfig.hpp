#pragma once
// The global map's designer data: factors that turn the rocket's parameters into distances and
// damage, and the planet's cities and laboratories (found by the index of their tile).
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace game {

struct CityConfig {
  int id = 0;      // planet tile the city stands on
  int hp = 0;      // full health
  int reward = 0;  // soft money for taking it
};

struct LaboratoryConfig {
  int id = 0;
  int hp = 0;
  int reward = 0;
  std::string laboratorySceneName;  // the lab scene that opens when the laboratory is selected
};

// Default asset name "Global Game Config".
struct GlobalGameConfig {
  bool showHexIndex = false;
  float radiusFactor = 5.0f;
  float distanceFactor = 25.0f;
  float damageFactor = 1.0f;
  int moneyPerHex = 5;
  float minimumDistance = 75.0f;
  float minimumRadius = 15.0f;
  float additionalRadius = 6.0f;
  engine::Color playerColor{0.0f, 0.0f, 0.0f, 0.0f};
  float sphereAimFactor = 1.5f;
  float uiAimFactor = 24.0f;
  float uiAimDotsFactor = 5.5f;
  float fogDistanceFactor = 0.000725f;
  int baseIndex = 1554;
  std::vector<CityConfig> cities;
  std::vector<LaboratoryConfig> laboratories;

  // First entry with that tile index, or null.
  const CityConfig* CityConfigFor(int id) const;
  const LaboratoryConfig* LaboratoryConfigFor(int id) const;
};

}  // namespace game
