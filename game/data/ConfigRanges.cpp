#include "game/data/ConfigRanges.hpp"

#include <cstdio>

namespace game {

namespace {

constexpr double kMostPrice = kMostMoney;
constexpr double kLastTile = kPlanetTileCount - 1;

// Whole-number field from least to most.
constexpr FieldRange Whole(const char* field, double least, double most) { return {field, least, most, true}; }
// Real-number field from least to most.
constexpr FieldRange Real(const char* field, double least, double most) { return {field, least, most, false}; }

const FieldRange* Find(const std::vector<FieldRange>& ranges, const std::string& field) {
  for (const FieldRange& range : ranges) {
    if (field == range.field) return &range;
  }
  return nullptr;
}

}  // namespace

const std::vector<FieldRange>& GameConfigRanges() {
  static const std::vector<FieldRange> ranges = {
      Whole("initSoftMoney", 1, kMostPrice),
      Real("characterConfig.speed", 0.01, 1000),
      Whole("characterConfig.stackLevelItems[].softPrice", 0, kMostPrice),
      Whole("characterConfig.stackLevelItems[].stackAmount", 1, 1000),
      Whole("producePlaceConfigs[].softPrice", 0, kMostPrice),
      Whole("producePlaceConfigs[].pricePerItem.items[].amount", 1, 1000),
      Whole("producePlaceConfigs[].speedLevelItems[].softPrice", 0, kMostPrice),
      Real("producePlaceConfigs[].speedLevelItems[].produceDuration", 0.01, 3600),
      Whole("producePlaceConfigs[].placesLevelItems[].softPrice", 0, kMostPrice),
      Whole("producePlaceConfigs[].placesLevelItems[].placesAmount", 1, 100),
      Whole("producePlaceConfigs[].rocketLevel", 0, 1000),
      Whole("producePlaceConfigs[].necessaryWorkersAmount", 0, 1000),
  };
  return ranges;
}

const std::vector<FieldRange>& GlobalGameConfigRanges() {
  static const std::vector<FieldRange> ranges = {
      Real("radiusFactor", 0.01, 1000),
      Real("distanceFactor", 0.01, 1000),
      Real("damageFactor", 0.01, 1e6),
      Whole("moneyPerHex", 0, 100000),
      Real("minimumDistance", 0, 10000),
      Real("minimumRadius", 0, 1000),
      Real("additionalRadius", 0, 1000),
      Real("playerColor.r", 0, 1),
      Real("playerColor.g", 0, 1),
      Real("playerColor.b", 0, 1),
      Real("playerColor.a", 0, 1),
      Real("sphereAimFactor", 0.01, 100),
      Real("uiAimFactor", 0, 1000),
      Real("uiAimDotsFactor", 0.01, 100),
      Real("fogDistanceFactor", 0, 1),
      Whole("baseIndex", 0, kLastTile),
      Whole("cities[].id", 0, kLastTile),
      Whole("cities[].hp", 1, kMostPrice),
      Whole("cities[].reward", 0, 1e6),
      Whole("laboratories[].id", 0, kLastTile),
      Whole("laboratories[].hp", 1, kMostPrice),
      Whole("laboratories[].reward", 0, 1e6),
  };
  return ranges;
}

const FieldRange* GameConfigRange(const std::string& field) { return Find(GameConfigRanges(), field); }
const FieldRange* GlobalGameConfigRange(const std::string& field) { return Find(GlobalGameConfigRanges(), field); }

std::string RangeText(const FieldRange& range) {
  char text[64];
  std::snprintf(text, sizeof text, range.whole ? "%.0f to %.0f" : "%g to %g", range.least, range.most);
  return text;
}

}  // namespace game
