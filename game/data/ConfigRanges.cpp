/*
 * Holds one table of permitted ranges for each kind of designer file, and answers lookups, range
 * texts and the full report from them. Each table is a function-local static, built on the first
 * call and kept until the program ends, so references and pointers into it stay valid. The lookups
 * by field go through one linear search, and the report walks the same tables, so a bound changed
 * here reaches both.
 */
#include "game/data/ConfigRanges.hpp"

#include <cstdio>
#include <utility>

namespace game {

namespace {

// Widened from int to double to fit FieldRange; a double holds a billion exactly, so the bound
// isn't rounded.
constexpr double kMostPrice = kMostMoney;
// Tiles count from 0, so with 1692 tiles the last valid index is 1691.
constexpr double kLastTile = kPlanetTileCount - 1;

// Whole-number field from least to most.
constexpr FieldRange Whole(const char* field, double least, double most) { return {field, least, most, true}; }
// Real-number field from least to most.
constexpr FieldRange Real(const char* field, double least, double most) { return {field, least, most, false}; }

// Compares the text exactly, so a caller must drop list positions first: "cities[].hp" is found,
// "cities[2].hp" gives null. The result points into the table passed in, which therefore has to
// outlive it; the static tables do.
const FieldRange* Find(const std::vector<FieldRange>& ranges, const std::string& field) {
  for (const FieldRange& range : ranges) {
    if (field == range.field) return &range;
  }
  return nullptr;
}

}  // namespace

// Prices may be 0, which allows free levels and places, while amounts start at 1 and the duration
// at 0.01 so that none of them can be zero or negative.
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

// Factors whose least value is 0.01 can't be set to zero, whereas those starting at 0 can be. Tile
// indices are held to 0 to 1691, and city and laboratory health starts at 1.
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

// Positions may lie on either side of the origin, so their bounds are symmetric, while sizes and
// distances have a positive least value. Lots and props have no y entry because their layouts
// store only x and z.
const std::vector<FieldRange>& LabLayoutRanges() {
  constexpr double kMostPlace = 1000;  // world units from the lab's origin
  static const std::vector<FieldRange> ranges = {
      Real("workerStart.x", -kMostPlace, kMostPlace),
      Real("workerStart.y", -kMostPlace, kMostPlace),
      Real("workerStart.z", -kMostPlace, kMostPlace),
      Real("yardCentre.x", -kMostPlace, kMostPlace),
      Real("yardCentre.y", -kMostPlace, kMostPlace),
      Real("yardCentre.z", -kMostPlace, kMostPlace),
      Real("yardSize.width", 1, kMostPlace),
      Real("yardSize.depth", 1, kMostPlace),
      Real("binAt.x", -kMostPlace, kMostPlace),
      Real("binAt.y", -kMostPlace, kMostPlace),
      Real("binAt.z", -kMostPlace, kMostPlace),
      Real("camera.pitch", 1, 90),
      Real("camera.distance", 0.1, kMostPlace),
      Real("camera.size", 0.1, kMostPlace),
      Real("camera.workerHeight", 0.01, 0.99),
      Real("lots[].x", -kMostPlace, kMostPlace),
      Real("lots[].z", -kMostPlace, kMostPlace),
      Real("lots[].rotation", -360, 360),
      Whole("lots[].spendMoneyPerSpawn", 1, 1e6),
      Real("lots[].cooldown", 0.01, 60),
      Real("arms[].beltEndInConsumer.x", -100, 100),
      Real("arms[].beltEndInConsumer.y", -100, 100),
      Real("arms[].beltEndInConsumer.z", -100, 100),
      Real("arms[].pickInDistributor.x", -100, 100),
      Real("arms[].pickInDistributor.y", -100, 100),
      Real("arms[].pickInDistributor.z", -100, 100),
      Real("props[].x", -kMostPlace, kMostPlace),
      Real("props[].z", -kMostPlace, kMostPlace),
      Real("props[].rotation", -360, 360),
      Real("props[].scale", 0.01, 100),
      Real("look.sunIntensity", 0, 2),
      Real("look.grass.r", 0, 1),
      Real("look.grass.g", 0, 1),
      Real("look.grass.b", 0, 1),
      Real("look.grass.a", 0, 1),
      Real("look.yard.r", 0, 1),
      Real("look.yard.g", 0, 1),
      Real("look.yard.b", 0, 1),
      Real("look.yard.a", 0, 1),
      Real("look.sky.r", 0, 1),
      Real("look.sky.g", 0, 1),
      Real("look.sky.b", 0, 1),
      Real("look.sky.a", 0, 1),
      Real("look.fenceColor.r", 0, 1),
      Real("look.fenceColor.g", 0, 1),
      Real("look.fenceColor.b", 0, 1),
      Real("look.fenceColor.a", 0, 1),
      Real("look.sun.r", 0, 1),
      Real("look.sun.g", 0, 1),
      Real("look.sun.b", 0, 1),
      Real("look.sun.a", 0, 1),
      Real("look.ambient.r", 0, 1),
      Real("look.ambient.g", 0, 1),
      Real("look.ambient.b", 0, 1),
      Real("look.ambient.a", 0, 1),
  };

  return ranges;
}

// Null means that the table has no such field, not that the field accepts nothing; callers must
// check before reading the bounds.
const FieldRange* LabLayoutRange(const std::string& field) { return Find(LabLayoutRanges(), field); }

const FieldRange* GameConfigRange(const std::string& field) { return Find(GameConfigRanges(), field); }
const FieldRange* GlobalGameConfigRange(const std::string& field) { return Find(GlobalGameConfigRanges(), field); }

// Takes its rows in table order and marks integer fields, so the base tile reads "  baseIndex: 0
// to 1691 (whole)". A new table appears here only once it is added to the array below.
std::string RangesReport() {
  std::string report;
  // Pointers are stored because the tables are static; nothing is copied, and taking them builds
  // any table not used before.
  const std::pair<const char*, const std::vector<FieldRange>*> tables[] = {
      {"config/GameConfig.json", &GameConfigRanges()},
      {"config/GlobalGameConfig.json", &GlobalGameConfigRanges()},
      {"layouts/<scene>.json", &LabLayoutRanges()}};
  for (const auto& [file, ranges] : tables) {
    report += std::string("ranges of ") + file + ":\n";
    for (const FieldRange& range : *ranges) {
      report += std::string("  ") + range.field + ": " + RangeText(range) + (range.whole ? " (whole)" : "") + "\n";
    }
  }
  return report;
}

// Whole bounds use %.0f because %g keeps six significant digits and would turn 1000000000 into
// "1e+09". Real bounds use %g to drop trailing zeros, so 0.01 to 1e6 reads "0.01 to 1e+06".
// snprintf cuts a text longer than 63 characters instead of overrunning the buffer.
std::string RangeText(const FieldRange& range) {
  char text[64];
  std::snprintf(text, sizeof text, range.whole ? "%.0f to %.0f" : "%g to %g", range.least, range.most);
  return text;
}

}  // namespace game
