#pragma once
// The range of every number of the designer files: the loader refuses a value outside it (naming
// the file, the field, the value and the range), and --check-assets prints the tables. A field is
// named by its path with list positions left out ("producePlaceConfigs[].softPrice").
//
// The bounds keep every derived value the game computes from them far from overflow: money stays
// below a billion, counts and sizes are positive and small, factors keep the map's reach, radius
// and damage finite.
#include <string>
#include <vector>

namespace game {

// Tiles of the planet the map builds (13 divisions: 10·13² + 2); every tile index in the designer
// files is one of them.
inline constexpr int kPlanetTileCount = 1692;

// Bounds on what the game computes from the configuration and the saves.
inline constexpr int kMostMoney = 1'000'000'000;
inline constexpr float kMostStrikeRadius = 1000.0f;  // world units; the planet is 300 across
inline constexpr float kMostReach = 10000.0f;        // world units
inline constexpr float kMostStrikeDamage = 1.0e9f;   // more than any health a city can have
inline constexpr int kMostAimDots = 256;             // dots on the on-screen aim ring

struct FieldRange {
  const char* field;
  double least;
  double most;
  bool whole;  // a whole number (integer field)
};

// "1 to 1000" or "0.01 to 3600" (whole numbers shown as such).
std::string RangeText(const FieldRange& range);

// Every table, for designers: one line a field ("  characterConfig.speed: 0.01 to 1000"), under
// the name of the files it is for.
std::string RangesReport();

// The ranges of one file; nullptr when the field has none.
const FieldRange* GameConfigRange(const std::string& field);
const FieldRange* GlobalGameConfigRange(const std::string& field);
const std::vector<FieldRange>& GameConfigRanges();
const std::vector<FieldRange>& GlobalGameConfigRanges();
const FieldRange* LabLayoutRange(const std::string& field);
const std::vector<FieldRange>& LabLayoutRanges();

}  // namespace game
