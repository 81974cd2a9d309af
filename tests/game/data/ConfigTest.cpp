/*
 * Checks that JSON configuration is read into Config and GlobalGameConfig, and that a refused
 * document gives false plus a message naming the file and the faulty field. The shipped asset
 * files are loaded from MB_ASSETS_DIR; most other reading tests use JSON built in memory.
 * MinimalConfig supplies a small accepted root, and each BadConfigTest case spoils its own copy in
 * one place and compares the resulting message. Lookups by id or product kind are tested apart
 * from reading, on structures filled by hand.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "game/data/ConfigLoader.hpp"
#include "game/data/ContentService.hpp"
#include "tests/engine/services/TempFile.hpp"
#include "tests/support/TestSupport.hpp"

namespace game {
namespace {

using engine::json::Json;

TEST(ConfigTest, ShippedDesignerDataLoads) {
  std::string error;
  Config config;
  // An ASSERT is used because the checks below would mean nothing on an unfilled config; the
  // streamed error shows the reader's own message.
  ASSERT_TRUE(LoadConfigFile(std::string(MB_ASSETS_DIR) + "/config/GameConfig.json", config, error)) << error;
  ConfigsService service(config);
  // The ids come from the constants in the code, so renaming a place in the data file alone makes
  // its lookup return nullptr here.
  for (const char* id : {kRocketPlaceId, kOilFactoryPlaceId, kFuelFactoryPlaceId}) {
    EXPECT_NE(service.ProducePlaceConfigFor(id), nullptr) << id;
  }
  EXPECT_FALSE(config.characterConfig.stackLevelItems.empty());
  GlobalGameConfig map;
  ASSERT_TRUE(LoadGlobalGameConfigFile(std::string(MB_ASSETS_DIR) + "/config/GlobalGameConfig.json", map, error))
      << error;
  EXPECT_EQ(map.baseIndex, 1554);
  // Only laboratories that are listed need a scene name; an empty list passes.
  for (const auto& lab : map.laboratories) EXPECT_FALSE(lab.laboratorySceneName.empty());
}

TEST(ConfigTest, NewGlobalGameConfigHasTheDefaults) {
  const GlobalGameConfig config;
  EXPECT_FALSE(config.showHexIndex);
  // Exact comparison of floats works in this test because each default is compared with a literal
  // and no arithmetic rounds it.
  EXPECT_EQ(config.radiusFactor, 5.0f);
  EXPECT_EQ(config.distanceFactor, 25.0f);
  EXPECT_EQ(config.damageFactor, 1.0f);
  EXPECT_EQ(config.moneyPerHex, 5);
  EXPECT_EQ(config.minimumDistance, 75.0f);
  EXPECT_EQ(config.minimumRadius, 15.0f);
  EXPECT_EQ(config.additionalRadius, 6.0f);
  EXPECT_EQ(config.playerColor, engine::Color(0.0f));
  EXPECT_EQ(config.sphereAimFactor, 1.5f);
  EXPECT_EQ(config.uiAimFactor, 24.0f);
  EXPECT_EQ(config.uiAimDotsFactor, 5.5f);
  EXPECT_EQ(config.fogDistanceFactor, 0.000725f);
  EXPECT_EQ(config.baseIndex, 1554);
  EXPECT_TRUE(config.cities.empty());
  EXPECT_TRUE(config.laboratories.empty());

  // An empty file keeps them too.
  GlobalGameConfig read;
  // Moves the field off its default first. A reader that merely skipped missing keys would leave 0
  // here, so the 1554 below shows that the target is reset to the defaults.
  read.baseIndex = 0;
  std::string error;
  ASSERT_TRUE(ReadGlobalGameConfig(Json::object(), "map.json", read, error)) << error;
  EXPECT_EQ(read.baseIndex, 1554);
  EXPECT_EQ(read.fogDistanceFactor, 0.000725f);
}

TEST(ConfigTest, LookupsTakeTheFirstExactMatch) {
  Config config;
  ProducePlaceConfig first;
  // Both entries share the id and differ only in price, 1 against 2, so the price tells which of
  // them the lookup returned.
  first.id = "Oil";
  first.softPrice = 1;
  ProducePlaceConfig second = first;
  second.softPrice = 2;
  config.producePlaceConfigs = {first, second};
  ConfigsService service(config);
  ASSERT_NE(service.ProducePlaceConfigFor("Oil"), nullptr);
  EXPECT_EQ(service.ProducePlaceConfigFor("Oil")->softPrice, 1);
  // The comparison is case-sensitive: "OIL" does not find "Oil".
  EXPECT_EQ(service.ProducePlaceConfigFor("OIL"), nullptr);

  GlobalGameConfig map;
  // The two cities share id 3, so hp 10 rather than 20 proves that the first is taken. Cities and
  // laboratories are searched separately: 4 is only a laboratory and 3 only a city, hence the two
  // nullptr results.
  map.cities = {{3, 10, 1}, {3, 20, 2}};
  map.laboratories = {{4, 5, 6, "Laboratory 2"}};
  EXPECT_EQ(map.CityConfigFor(3)->hp, 10);
  EXPECT_EQ(map.CityConfigFor(4), nullptr);
  EXPECT_EQ(map.LaboratoryConfigFor(4)->laboratorySceneName, "Laboratory 2");
  EXPECT_EQ(map.LaboratoryConfigFor(3), nullptr);

  ContentService content;
  content.products = {{ProductType::Oil, "Oil A"}, {ProductType::Oil, "Oil B"}, {ProductType::Fuel, "Fuel"}};
  EXPECT_EQ(content.ContentFor(ProductType::Oil)->prefab, "Oil A");
  EXPECT_EQ(content.ContentFor(ProductType::TNT), nullptr);
}

// Builds a new document on each call, so a test may alter it freely. The order of the places
// matters: the bad cases address Rocket as index 0, OilFactory1 as 1 and FuilFactory1 as 2. Each
// level table holds just the entry of level 0, the least a table may have, and produceProductType
// and pricePerItem are left out because they are optional.
Json MinimalConfig() {
  auto place = [](const char* id) {
    return Json{{"id", id},
                {"softPrice", 10},
                {"speedLevelItems", Json::array({Json{{"softPrice", 0}, {"produceDuration", 2}}})},
                {"placesLevelItems", Json::array({Json{{"softPrice", 0}, {"placesAmount", 3}}})}};
  };
  return Json{{"initSoftMoney", 50},
              {"characterConfig",
               Json{{"speed", 4.5}, {"stackLevelItems", Json::array({Json{{"softPrice", 0}, {"stackAmount", 5}}})}}},
              {"producePlaceConfigs", Json::array({place("Rocket"), place("OilFactory1"), place("FuilFactory1")})}};
}

TEST(ConfigTest, MinimalConfigReadsWithDefaultsForOptionalFields) {
  Config config;
  std::string error;
  ASSERT_TRUE(ReadConfig(MinimalConfig(), "GameConfig.json", config, error)) << error;
  EXPECT_EQ(config.initSoftMoney, 50);
  EXPECT_EQ(config.characterConfig.speed, 4.5f);
  ASSERT_EQ(config.producePlaceConfigs.size(), 3u);
  // The JSON holds the whole number 2; a real field accepts it as 2.0.
  EXPECT_EQ(config.producePlaceConfigs[0].speedLevelItems[0].produceDuration, 2.0f);
  // NON is what a place gets when the document has no produceProductType.
  EXPECT_EQ(config.producePlaceConfigs[0].produceProductType, ProductType::NON);
}

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits and underscores.
struct BadConfigCase {
  const char* name;
  std::function<void(Json&)> spoil;
  const char* expected;  // part of the message
};

class BadConfigTest : public ::testing::TestWithParam<BadConfigCase> {};

TEST_P(BadConfigTest, ErrorNamesTheFileAndTheField) {
  Json root = MinimalConfig();
  GetParam().spoil(root);
  Config config;
  // A marker that differs from the 50 in MinimalConfig. A reader that filled the target while
  // still checking would leave 50 or a default after a late error, such as one in the third place.
  config.initSoftMoney = -1;
  std::string error;
  EXPECT_FALSE(ReadConfig(root, "GameConfig.json", config, error));
  // With a start position of 0, rfind can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(error.rfind("GameConfig.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
  EXPECT_EQ(config.initSoftMoney, -1);  // untouched
}

// Each case breaks one thing, so the expected message has a single cause. Paths count from zero:
// producePlaceConfigs[1].speedLevelItems[0] is the level 0 entry of OilFactory1. A wrong root has
// no path, so its message follows the file name directly. Erasing index 0 removes Rocket, which
// leaves a well-formed list that still lacks a required place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadConfigTest,
    ::testing::Values(
        BadConfigCase{"MissingMoney", [](Json& j) { j.erase("initSoftMoney"); }, "initSoftMoney: missing"},
        BadConfigCase{"MoneyText", [](Json& j) { j["initSoftMoney"] = "ten"; }, "initSoftMoney: must be a whole number"},
        BadConfigCase{"MoneyFraction", [](Json& j) { j["initSoftMoney"] = 1.5; }, "initSoftMoney: must be a whole number"},
        BadConfigCase{"SpeedMissing", [](Json& j) { j["characterConfig"].erase("speed"); }, "characterConfig.speed: missing"},
        BadConfigCase{"EmptyStackTable", [](Json& j) { j["characterConfig"]["stackLevelItems"] = Json::array(); },
                      "characterConfig.stackLevelItems: needs at least the entry of level 0"},
        BadConfigCase{"DurationText",
                      [](Json& j) { j["producePlaceConfigs"][1]["speedLevelItems"][0]["produceDuration"] = "fast"; },
                      "producePlaceConfigs[1].speedLevelItems[0].produceDuration: must be a number"},
        BadConfigCase{"UnknownProduct", [](Json& j) { j["producePlaceConfigs"][2]["produceProductType"] = 7; },
                      "producePlaceConfigs[2].produceProductType: is not a product kind (7)"},
        BadConfigCase{"RecipeNotList", [](Json& j) { j["producePlaceConfigs"][0]["pricePerItem"] = Json{{"items", 3}}; },
                      "producePlaceConfigs[0].pricePerItem.items: must be a list"},
        BadConfigCase{"PlaceNotObject", [](Json& j) { j["producePlaceConfigs"][1] = 5; },
                      "producePlaceConfigs[1]: must be an object"},
        BadConfigCase{"RocketLeftOut", [](Json& j) { j["producePlaceConfigs"].erase(0); },
                      "producePlaceConfigs: needs the place \"Rocket\""},
        BadConfigCase{"RootNotObject", [](Json& j) { j = Json::array(); }, "must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigTest, BadMapFileNamesTheField) {
  std::string error;
  GlobalGameConfig config;
  // The city has an id and hp but no reward. Comparing the whole text also fixes the index in the
  // path.
  Json root{{"cities", Json::array({Json{{"id", 1}, {"hp", 2}}})}};
  EXPECT_FALSE(ReadGlobalGameConfig(root, "GlobalGameConfig.json", config, error));
  EXPECT_EQ(error, "GlobalGameConfig.json: cities[0].reward: missing");
  // Replaces the whole root, so the faulty city is gone and b is the only component that is not a
  // number. The message must replace the earlier one in error, not be appended to it.
  root = Json{{"playerColor", Json{{"r", 1}, {"g", 1}, {"b", "x"}, {"a", 1}}}};
  EXPECT_FALSE(ReadGlobalGameConfig(root, "GlobalGameConfig.json", config, error));
  EXPECT_EQ(error, "GlobalGameConfig.json: playerColor.b: must be a number");
}

TEST(ConfigTest, MissingOrInvalidFileIsNamed) {
  std::string error;
  Config config;
  EXPECT_FALSE(LoadConfigFile("/nonexistent/GameConfig.json", config, error));
  EXPECT_NE(error.find("/nonexistent/GameConfig.json"), std::string::npos);
  GlobalGameConfig map;
  // This file exists, so the failure comes from parsing and not from opening as in the case above.
  const std::string notJson = std::string(MB_ASSETS_DIR) + "/config/README.md";
  EXPECT_FALSE(LoadGlobalGameConfigFile(notJson, map, error));
  EXPECT_NE(error.find("README.md: not valid JSON"), std::string::npos) << error;
}

// A FIFO would hang the start; a deeply nested text would exhaust the stack: both are refused.
TEST(ConfigTest, AFileThatIsNoSmallRegularJsonFileIsRefusedWithItsName) {
  SKIP_WITHOUT_SPECIAL_FILES();
  testing_support::TempFile nested("GameConfig.json");
  // The brackets balance, so the text is well formed and its depth of 100000 is the only ground
  // for refusing it.
  nested.Write(std::string(100000, '[') + std::string(100000, ']'));
  const std::string fifo = nested.folder() + "/GlobalGameConfig.json";
  // No process opens the FIFO for writing, so an ordinary blocking open for reading would never
  // return. The loader has to look at the kind of file before it reads.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  Config config;
  EXPECT_FALSE(LoadConfigFile(nested.path(), config, error));
  EXPECT_NE(error.find("GameConfig.json: not valid JSON: nested deeper"), std::string::npos) << error;
  GlobalGameConfig map;
  EXPECT_FALSE(LoadGlobalGameConfigFile(fifo, map, error));
  EXPECT_NE(error.find("GlobalGameConfig.json: cannot be read (not a regular file)"), std::string::npos) << error;
}

}  // namespace
}  // namespace game
