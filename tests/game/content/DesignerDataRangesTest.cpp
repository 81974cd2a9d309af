// A designer's typo in a configuration folder: the number is refused at load with the file, the
// field, the value and the range, and nothing is started on that data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Json.hpp"
#include "game/content/DesignerData.hpp"
#include "game/data/ConfigRanges.hpp"
#include "tests/engine/services/TempFile.hpp"

namespace game::content {
namespace {

namespace fs = std::filesystem;
using engine::json::Json;

struct TypoCase {
  const char* name;
  const char* file;     // under config/
  const char* pointer;  // JSON pointer of the field changed
  // Kept as text and parsed like the file itself, so that whole numbers and fractions stay
  // distinct: 2147483648 is reported as typed, whereas 1e7 becomes a floating-point number and is
  // reported as 10000000.0.
  const char* value;    // the number as the designer typed it
  // Matched as a part of the error, so a case may stop before the range when another case already
  // spells it out.
  const char* message;  // what the error says after the file's name
};

// The shipped configuration folder copied, with one number changed.
class DesignerTypo : public ::testing::TestWithParam<TypoCase> {
 protected:
  // Builds the folder for one case and returns its path. Just the two configuration files are
  // copied, with no layouts, which is enough because the expected error is about one of those two
  // files.
  std::string Folder(const TypoCase& typo) {
    fs::create_directories(fs::path(root_.folder()) / "config");
    for (const char* file : {"GameConfig.json", "GlobalGameConfig.json"}) {
      fs::copy_file(fs::path(MB_ASSETS_DIR) / "config" / file, fs::path(root_.folder()) / "config" / file);
    }
    const fs::path changed = fs::path(root_.folder()) / "config" / typo.file;
    std::string error;
    auto json = engine::json::ParseFile(changed.string(), error);
    EXPECT_TRUE(json) << error;
    (*json)[Json::json_pointer(typo.pointer)] = *engine::json::Parse(typo.value);
    // The file must be parsed before this line, since opening it for writing empties it. The
    // stream is a temporary that closes at the end of the statement, so the text is on disk when
    // LoadDesignerData reads it.
    std::ofstream(changed) << engine::json::ToText(*json);
    return root_.folder();
  }
  // The name plays no part here, as the fixture uses folder() and not the file path. GoogleTest
  // builds a new fixture for every case, so no typo carries over to the next one.
  testing_support::TempFile root_{"unused"};
};

// The full text looked for is, for instance, "config/GlobalGameConfig.json: baseIndex: -1 is out
// of range". The error is printed on a mismatch, which shows whether the load failed for a
// different reason.
TEST_P(DesignerTypo, IsRefusedNamingFileFieldValueAndRange) {
  const TypoCase& typo = GetParam();
  DesignerData data;
  std::string error;
  EXPECT_FALSE(LoadDesignerData(Folder(typo), data, error));
  EXPECT_NE(error.find(std::string("config/") + typo.file + ": " + typo.message), std::string::npos) << error;
}

// Several values sit right at a limit: -1 and 1692 are the nearest whole numbers outside 0 to
// 1691, and 2147483648 is one more than a 32-bit int holds. 1e39 is too large for a float but not
// for a double, and the message must still show it as a number, not as infinity. The function at
// the end turns each case's name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ConfigFolders, DesignerTypo,
    ::testing::Values(
        // Tiles off the planet crashed the map (a far one at launch, -1 in the rocket's flight).
        TypoCase{"BaseFarOff", "GlobalGameConfig.json", "/baseIndex", "-1000000",
                 "baseIndex: -1000000 is out of range (0 to 1691)"},
        TypoCase{"BaseJustBelow", "GlobalGameConfig.json", "/baseIndex", "-1", "baseIndex: -1 is out of range"},
        TypoCase{"BaseJustAbove", "GlobalGameConfig.json", "/baseIndex", "1692", "baseIndex: 1692 is out of range"},
        TypoCase{"CityOffPlanet", "GlobalGameConfig.json", "/cities/2/id", "5000",
                 "cities[2].id: 5000 is out of range (0 to 1691)"},
        TypoCase{"LabOffPlanet", "GlobalGameConfig.json", "/laboratories/0/id", "-3",
                 "laboratories[0].id: -3 is out of range"},
        // Huge radii built an aim ring of millions of dots.
        TypoCase{"HugeRadiusFactor", "GlobalGameConfig.json", "/radiusFactor", "2147483648",
                 "radiusFactor: 2147483648 is out of range (0.01 to 1000)"},
        TypoCase{"HugeMinimumRadius", "GlobalGameConfig.json", "/minimumRadius", "1e7",
                 "minimumRadius: 10000000.0 is out of range (0 to 1000)"},
        TypoCase{"HugeDotsFactor", "GlobalGameConfig.json", "/uiAimDotsFactor", "2147483648",
                 "uiAimDotsFactor: 2147483648 is out of range"},
        TypoCase{"DamageOverflow", "GlobalGameConfig.json", "/damageFactor", "3.4e38",
                 "damageFactor: 3.4e+38 is out of range"},
        TypoCase{"NegativeMoneyPerTile", "GlobalGameConfig.json", "/moneyPerHex", "-1000000",
                 "moneyPerHex: -1000000 is out of range (0 to 100000)"},
        // Speeds beyond a float, zero or negative counts and sizes.
        TypoCase{"SpeedBeyondFloat", "GameConfig.json", "/characterConfig/speed", "1e39",
                 "characterConfig.speed: 1e+39 is out of range (0.01 to 1000)"},
        TypoCase{"ZeroSpeed", "GameConfig.json", "/characterConfig/speed", "0",
                 "characterConfig.speed: 0 is out of range"},
        TypoCase{"ZeroStack", "GameConfig.json", "/characterConfig/stackLevelItems/0/stackAmount", "0",
                 "characterConfig.stackLevelItems[0].stackAmount: 0 is out of range (1 to 1000)"},
        TypoCase{"NegativePlaces", "GameConfig.json", "/producePlaceConfigs/3/placesLevelItems/0/placesAmount", "-2",
                 "producePlaceConfigs[3].placesLevelItems[0].placesAmount: -2 is out of range (1 to 100)"},
        TypoCase{"NegativeDuration", "GameConfig.json", "/producePlaceConfigs/1/speedLevelItems/0/produceDuration",
                 "-1.5",
                 "producePlaceConfigs[1].speedLevelItems[0].produceDuration: -1.5 is out of range (0.01 to 3600)"},
        TypoCase{"ZeroStartMoney", "GameConfig.json", "/initSoftMoney", "0", "initSoftMoney: 0 is out of range"},
        TypoCase{"NegativePrice", "GameConfig.json", "/producePlaceConfigs/0/softPrice", "-5",
                 "producePlaceConfigs[0].softPrice: -5 is out of range (0 to 1000000000)"},
        TypoCase{"ColourAboveOne", "GlobalGameConfig.json", "/playerColor/g", "2",
                 "playerColor.g: 2 is out of range (0 to 1)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A successful load is itself the proof that the shipped numbers lie within their ranges, since a
// single number outside makes LoadDesignerData return false, as the cases above show. The loop
// then checks the tables themselves: a range with its ends swapped would refuse every value.
TEST(DesignerRanges, ShippedDataLiesWithinAndEveryRangeIsSound) {
  DesignerData data;
  std::string error;
  ASSERT_TRUE(LoadDesignerData(MB_ASSETS_DIR, data, error)) << error;
  for (const auto* table : {&GameConfigRanges(), &GlobalGameConfigRanges()}) {
    for (const FieldRange& range : *table) {
      EXPECT_LE(range.least, range.most) << range.field;
      EXPECT_NE(RangeText(range).find(" to "), std::string::npos) << range.field;
    }
  }
  // Dereferenced directly because this field is known to have a range; the next line shows that a
  // field without one yields null, so other callers have to check. List fields are looked up with
  // empty brackets, while error messages carry the actual index, as in producePlaceConfigs[3].
  EXPECT_EQ(RangeText(*GlobalGameConfigRange("baseIndex")), "0 to 1691");
  EXPECT_EQ(GameConfigRange("producePlaceConfigs[].id"), nullptr);
}

}  // namespace
}  // namespace game::content
