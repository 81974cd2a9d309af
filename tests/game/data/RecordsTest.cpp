/*
 * Checks how UserData, RocketData and GlobalMapGameStorage are loaded from and saved to a
 * preference store as compact JSON. A record loads in its constructor, so a test must put the
 * stored text in place first. Without stored text, the user and map records start from the
 * configuration and save at once, while the rocket record keeps its defaults and waits for Save.
 * Text that can't be parsed, or that holds a value its field can't take, is copied to a numbered
 * ".unreadable" key and logged, so a later save can't lose it. StoredRecords loads all three from
 * one store for the tests of damaged saves.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/GlobalMapGameStorage.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/StoredRecord.hpp"
#include "game/data/UserData.hpp"

namespace game {
namespace {

// Tests pass an amount that differs from the stored one, so softMoney shows whether a record was
// loaded or started fresh.
Config ConfigWithMoney(int money) {
  Config config;
  config.initSoftMoney = money;
  return config;
}

// The stored map record takes over ids, hp and baseIndex; the last number of each city and the 100
// of the laboratory do not appear in its text. The 77 differs from the default base index, so it
// can only come from here.
GlobalGameConfig MapConfig() {
  GlobalGameConfig config;
  config.baseIndex = 77;
  config.cities = {{10, 5, 50}, {11, 8, 80}};
  config.laboratories = {{20, 12, 100, "Laboratory 2"}};
  return config;
}

TEST(UserDataTest, FirstStartWritesTheRecordAtOnce) {
  engine::MemoryPreferenceStore store;
  UserData data(store, "userData", ConfigWithMoney(250));
  // The whole first start costs a single save, not one per field.
  EXPECT_EQ(store.saveCount(), 1);
  ASSERT_TRUE(store.saved().count("userData"));
  // The exact text fixes the order of the keys, the absence of spaces and the empty list being
  // written as [] instead of being left out.
  EXPECT_EQ(store.saved().at("userData"),
            R"({"softMoney":250,"stackLevel":0,"rocketLevel":0,"producePlacesData":[],"rocketLaunchesAmount":0})");
}

// Unlike the user record, the rocket record leaves the store without its key until Save is called.
TEST(RocketDataTest, ConstructionNeverWrites) {
  engine::MemoryPreferenceStore store;
  RocketData rocket(store, "rocketData");
  EXPECT_FALSE(store.HasKey("rocketData"));
  EXPECT_EQ(store.saveCount(), 0);
  EXPECT_EQ(rocket.distance, 1.0f);
  EXPECT_EQ(rocket.income, 1);
  EXPECT_TRUE(rocket.playerTiles.empty());
}

TEST(UserDataTest, StoredRecordLoadsWithoutBeingWrittenBack) {
  engine::MemoryPreferenceStore store;
  const std::string text =
      R"({"softMoney":42,"stackLevel":2,"rocketLevel":1,"producePlacesData":[{"id":"OilFactory1","canBuy":true,"isBought":true,"remainPrice":0,"speedLevel":3,"placesLevel":1}],"rocketLaunchesAmount":4})";
  store.SetString("userData", text);
  // 999 would appear in softMoney if the stored 42 were ignored.
  UserData data(store, "userData", ConfigWithMoney(999));
  // Loading a good record must not count as a change, so neither a save nor a rewritten text is
  // allowed.
  EXPECT_EQ(store.saveCount(), 0);
  EXPECT_EQ(store.GetString("userData"), text);
  EXPECT_EQ(data.softMoney, 42);
  EXPECT_EQ(data.stackLevel, 2);
  EXPECT_EQ(data.rocketLaunchesAmount, 4);
  ASSERT_EQ(data.producePlacesData.size(), 1u);
  EXPECT_EQ(data.producePlacesData[0].speedLevel, 3);
  // What was loaded is written back unchanged.
  data.Save();
  EXPECT_EQ(store.GetString("userData"), text);
}

TEST(RecordsTest, ExactCompactTextOfEachRecord) {
  engine::MemoryPreferenceStore store;
  UserData user(store, "userData", ConfigWithMoney(5));
  // The values are id, canBuy, isBought, remainPrice, speedLevel and placesLevel, in that order.
  // Reordering the fields of the struct would silently shift them.
  user.producePlacesData.push_back({"Rocket", true, false, 30, 0, 2});
  user.rocketLaunchesAmount = 3;
  user.Save();
  EXPECT_EQ(store.GetString("userData"),
            R"({"softMoney":5,"stackLevel":0,"rocketLevel":0,"producePlacesData":[{"id":"Rocket","canBuy":true,"isBought":false,"remainPrice":30,"speedLevel":0,"placesLevel":2}],"rocketLaunchesAmount":3})");

  RocketData rocket(store, "rocketData");
  rocket.Save();
  // Real fields keep a decimal point even for whole values, so distance is 1.0, while the
  // whole-number field income is plain 1.
  EXPECT_EQ(store.GetString("rocketData"), R"({"distance":1.0,"radius":1.0,"damage":1.0,"income":1,"playerTiles":[]})");
  rocket.distance = 6.5f;
  // Widened to double, 0.1f is about 0.10000000149. The text must still be 0.1, so the float has
  // to be written in its short form.
  rocket.radius = 0.1f;
  rocket.damage = 11.0f;
  rocket.playerTiles = {1554, 1555};
  rocket.Save();
  EXPECT_EQ(store.GetString("rocketData"),
            R"({"distance":6.5,"radius":0.1,"damage":11.0,"income":1,"playerTiles":[1554,1555]})");

  // No Save is needed: with no stored map record, the constructor writes the one seeded from
  // MapConfig.
  GlobalMapGameStorage map(store, "globalMapGameStorage", MapConfig());
  EXPECT_EQ(store.GetString("globalMapGameStorage"),
            R"({"citiesData":[{"id":10,"isOccupated":false,"hp":5},{"id":11,"isOccupated":false,"hp":8}],"laboratoriesData":[{"id":20,"isSelected":false,"isOccupated":false,"hp":12}],"baseIndex":77})");
}

TEST(RecordsTest, RealNumbersReadBackUnchanged) {
  engine::MemoryPreferenceStore store;
  // Covers values with no exact short decimal, a very small one and one just below the largest
  // float, about 3.403e38. The comparison below is exact, so losing even the last bit in the text
  // fails the test.
  const float values[] = {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f};
  for (float value : values) {
    // The store is shared by all rounds, so this record first loads the value of the round before
    // and is then overwritten.
    RocketData rocket(store, "rocketData");
    rocket.distance = value;
    rocket.Save();
    RocketData again(store, "rocketData");
    EXPECT_EQ(again.distance, value) << store.GetString("rocketData");
  }
}

TEST(RecordsTest, KeyFieldsAreNeverStoredAndIncomeStaysOne) {
  engine::MemoryPreferenceStore store;
  {
    // Constructing the two records on an empty store is enough to have them written; the objects
    // are not needed afterwards.
    UserData user(store, "userData", ConfigWithMoney(1));
    GlobalMapGameStorage map(store, "globalMapGameStorage", MapConfig());
  }
  // From the second round on, each record loads what the previous one saved, so an income that
  // grew on loading or saving would show.
  for (int round = 0; round < 3; ++round) {
    RocketData rocket(store, "rocketData");
    EXPECT_EQ(rocket.income, 1);
    rocket.Save();
  }
  for (const auto& [key, text] : store.saved()) {
    EXPECT_EQ(text.find("PrefsKey"), std::string::npos) << key;
  }
}

// A save of an earlier release: whole numbers in real fields, real numbers in whole fields, an
// extra key, a key left out.
TEST(RecordsTest, EarlierReleaseSaveLoads) {
  engine::MemoryPreferenceStore store;
  // The 6.0 in the list must become tile 6, and the unknown key "skin" must be ignored and not
  // make the record unreadable.
  store.SetString("rocketData", R"({"distance":7,"radius":2,"damage":3.0,"income":1,"playerTiles":[5,6.0],"skin":"gold"})");
  // isBought is the number 1 and has to read as true; canBuy is absent and stays false. The
  // configured 100 must not replace the stored 12.0.
  store.SetString("userData",
                  R"({"softMoney":12.0,"stackLevel":1,"producePlacesData":[{"id":"A","isBought":1,"extra":[1]}],"rocketLaunchesAmount":2,"version":3})");
  RocketData rocket(store, "rocketData");
  EXPECT_EQ(rocket.distance, 7.0f);
  EXPECT_EQ(rocket.radius, 2.0f);
  EXPECT_EQ(rocket.damage, 3.0f);
  EXPECT_EQ(rocket.playerTiles, (std::vector<int>{5, 6}));
  UserData user(store, "userData", ConfigWithMoney(100));
  EXPECT_EQ(user.softMoney, 12);
  EXPECT_EQ(user.rocketLevel, 0);  // missing: default
  ASSERT_EQ(user.producePlacesData.size(), 1u);
  EXPECT_TRUE(user.producePlacesData[0].isBought);
  EXPECT_FALSE(user.producePlacesData[0].canBuy);
  // Differences of form, extra keys and missing keys are no reason for a backup, so nothing was
  // written while loading.
  EXPECT_EQ(store.saveCount(), 0);
}

// The name is used as the test's suffix; the text is put under "userData" as it stands.
struct UnreadableCase {
  const char* name;
  const char* text;
};

class UnreadableSaveTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSaveTest, IsBackedUpLoggedAndStartedFresh) {
  engine::MemoryPreferenceStore store;
  store.SetString("userData", GetParam().text);
  // Number 1 is already taken, so the new backup has to move on to 2 and leave the older one
  // alone.
  store.SetString("userData.unreadable.1", "older backup");
  // Must exist before the record is built, because the message is logged during construction.
  engine::LogCapture log;
  UserData user(store, "userData", ConfigWithMoney(100));
  EXPECT_EQ(user.softMoney, 100);
  EXPECT_EQ(store.saved().at("userData.unreadable.2"), GetParam().text);
  EXPECT_EQ(store.saved().at("userData.unreadable.1"), "older backup");
  // The fresh record is written under the original key at once, starting with the configured 100.
  EXPECT_EQ(store.saved().at("userData").rfind(R"({"softMoney":100,)", 0), 0u);
  EXPECT_TRUE(log.Contains("userData.unreadable.2"));
}

// The last case is valid JSON but a list; a record has to be an object, so it is treated like text
// that can't be parsed.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableSaveTest,
                         ::testing::Values(UnreadableCase{"cut", R"({"softMoney":5,"stackLev)"},
                                           UnreadableCase{"notJson", "hello"},
                                           UnreadableCase{"empty", ""},
                                           UnreadableCase{"array", "[1,2]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordsTest, UnreadableRocketAndMapSavesAreBackedUpToo) {
  engine::MemoryPreferenceStore store;
  store.SetString("rocketData", "{oops");
  store.SetString("globalMapGameStorage", "{oops");
  engine::LogCapture log;
  RocketData rocket(store, "rocketData");
  GlobalMapGameStorage map(store, "globalMapGameStorage", MapConfig());
  // Backup numbers are counted per key, so both records get number 1 in the same store.
  EXPECT_EQ(store.saved().at("rocketData.unreadable.1"), "{oops");
  EXPECT_EQ(store.saved().at("globalMapGameStorage.unreadable.1"), "{oops");
  EXPECT_EQ(rocket.distance, 1.0f);
  // The map starts again from MapConfig, with its two cities and base index 77, and not as an
  // empty map.
  EXPECT_EQ(map.citiesData.size(), 2u);
  EXPECT_EQ(map.baseIndex, 77);
}

TEST(UserDataTest, ProducePlaceDataByIdTakesTheFirstExactMatch) {
  engine::MemoryPreferenceStore store;
  UserData user(store, "userData", ConfigWithMoney(0));
  // The fourth value, remainPrice, differs in each entry and so identifies the one that was found.
  user.producePlacesData = {{"Oil", false, false, 1, 0, 0}, {"Oil", false, false, 2, 0, 0}, {"Fuel", false, false, 3, 0, 0}};
  ASSERT_NE(user.ProducePlaceDataById("Oil"), nullptr);
  EXPECT_EQ(user.ProducePlaceDataById("Oil")->remainPrice, 1);
  EXPECT_EQ(user.ProducePlaceDataById("oil"), nullptr);
  EXPECT_EQ(user.ProducePlaceDataById("Gas"), nullptr);
}

TEST(GlobalMapGameStorageTest, FirstVisitSeedsFromTheConfigurationAndSaves) {
  engine::MemoryPreferenceStore store;
  GlobalMapGameStorage map(store, "globalMapGameStorage", MapConfig());
  EXPECT_EQ(store.saveCount(), 1);
  ASSERT_NE(map.CityDataForId(11), nullptr);
  EXPECT_EQ(map.CityDataForId(11)->hp, 8);
  EXPECT_EQ(map.LaboratoryDataForId(20)->hp, 12);
  // 20 is the id of a laboratory; the search for cities does not look there.
  EXPECT_EQ(map.CityDataForId(20), nullptr);
}

TEST(GlobalMapGameStorageTest, StoredRecordIsTakenAsItIs) {
  engine::MemoryPreferenceStore store;
  // The base index 20 differs from the 77 of the configuration, and city 11 is absent, so any
  // merging of the configuration into a stored record would show.
  const std::string text = R"({"citiesData":[{"id":10,"isOccupated":true,"hp":0}],"laboratoriesData":[],"baseIndex":20})";
  store.SetString("globalMapGameStorage", text);
  GlobalMapGameStorage map(store, "globalMapGameStorage", MapConfig());
  EXPECT_EQ(store.saveCount(), 0);
  EXPECT_EQ(map.citiesData.size(), 1u);  // the configuration's second city is not added
  EXPECT_TRUE(map.CityDataForId(10)->isOccupated);
  EXPECT_EQ(map.CityDataForId(11), nullptr);
  EXPECT_EQ(map.baseIndex, 20);
}

// --- hostile stored texts ------------------------------------------------------------------------

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The three records a start loads, each under its own key.
struct StoredRecords {
  // The members are built in the order of their declaration, and each loads as it is built. The
  // store must therefore hold its texts before this call, and it must outlive the object because
  // Save writes to it again. On an empty store the user and map records are written here, the
  // rocket record is not.
  explicit StoredRecords(engine::PreferenceStore& store)
      : user(store, "userData", ConfigWithMoney(100)),
        rocket(store, "rocketData"),
        map(store, "globalMapGameStorage", MapConfig()) {}
  void Save() {
    user.Save();
    rocket.Save();
    map.Save();
  }
  UserData user;
  RocketData rocket;
  GlobalMapGameStorage map;
};

// 20 KB of "[[[[" in a list field used to overflow the stack on every start.
TEST(HostileSaveTest, DeepNestingIsBackedUpAndTheRecordStartsFresh) {
  // Each text puts 20000 balanced brackets into one field, in the last case inside an object
  // within a list. The JSON is well formed, so depth is the only reason to refuse it.
  const struct {
    const char* key;
    std::string text;
  } cases[] = {
      {"userData", R"({"softMoney":5,"producePlacesData":)" + Nested(20000) + "}"},
      {"rocketData", R"({"distance":3,"playerTiles":)" + Nested(20000) + "}"},
      {"globalMapGameStorage", R"({"citiesData":[{"id":)" + Nested(20000) + "}]}"},
  };
  for (const auto& c : cases) {
    // A new store for each case leaves the other two records without stored text, so the same
    // three checks on defaults hold every time.
    engine::MemoryPreferenceStore store;
    store.SetString(c.key, c.text);
    engine::LogCapture log;
    const StoredRecords records(store);
    EXPECT_EQ(store.saved().at(std::string(c.key) + ".unreadable.1"), c.text) << c.key;
    EXPECT_TRUE(log.Contains("nested deeper")) << c.key;
    // The 5 and the 3 that come before the deep part must not be taken over: a text that fails to
    // parse gives up the whole record.
    EXPECT_EQ(records.user.softMoney, 100);
    EXPECT_EQ(records.rocket.distance, 1.0f);
    EXPECT_EQ(records.map.citiesData.size(), 2u);
  }
}

TEST(HostileSaveTest, NestingUpToTheLimitStillReads) {
  // Tests both sides of the limit: exactly kMaxDepth levels are read, one more is refused.
  EXPECT_TRUE(engine::json::Parse(Nested(engine::json::kMaxDepth)));
  EXPECT_FALSE(engine::json::Parse(Nested(engine::json::kMaxDepth + 1)));
  // Brackets inside texts are not nesting.
  EXPECT_TRUE(engine::json::Parse("[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]"));
}

// Names the one stored record a case is about. The check receives all three loaded records, so
// cases for different records fit the same table, and each ignores those it does not need.
struct OutOfRangeCase {
  const char* name;
  const char* key;
  const char* text;
  const char* field;  // named in the log
  std::function<void(const UserData&, const RocketData&, const GlobalMapGameStorage&)> check;
};

class OutOfRangeTest : public ::testing::TestWithParam<OutOfRangeCase> {};

// A value the field can't hold is never changed silently by the next save: the stored text is kept
// aside and the log names the field.
TEST_P(OutOfRangeTest, IsNotTakenSilently) {
  const auto& c = GetParam();
  engine::MemoryPreferenceStore store;
  store.SetString(c.key, c.text);
  engine::LogCapture log;
  StoredRecords records(store);
  // Runs before Save, so it sees what loading made of the text.
  c.check(records.user, records.rocket, records.map);
  const std::string backup = std::string(c.key) + ".unreadable.1";
  ASSERT_TRUE(store.saved().count(backup));
  EXPECT_EQ(store.saved().at(backup), c.text);
  // The log lists the changed fields in parentheses, separated by commas, so a name follows either
  // "(" or ", ". Searching for the bare name would also accept it as the tail of a longer path,
  // such as remainPrice in producePlacesData[1].remainPrice.
  EXPECT_TRUE(log.Contains(std::string("(") + c.field) || log.Contains(std::string(", ") + c.field)) << c.field;

  // What the game writes back reads again as it is: no null, no second copy.
  records.Save();
  // JSON has no form for infinity. If 1e39 had been narrowed to an infinite float, the save could
  // hold null in its place.
  EXPECT_EQ(store.GetString(c.key).find("null"), std::string::npos) << store.GetString(c.key);
  engine::LogCapture again;
  // Loads again from the same store. The text now agrees with the fields, so there is nothing to
  // log and no backup number 2.
  const StoredRecords reloaded(store);
  EXPECT_TRUE(again.Lines().empty());
  EXPECT_FALSE(store.HasKey(std::string(c.key) + ".unreadable.2"));
}

// The numbers lie just outside what a field can hold: 1e39 is above the largest float,
// 18446744073709551615 is the largest unsigned 64-bit value, and 3000000000 exceeds the 32-bit
// limit of 2147483647. The other cases use negative levels, a bad value in a nested field, one
// inside a list, and a text where a number belongs.
INSTANTIATE_TEST_SUITE_P(
    Fields, OutOfRangeTest,
    ::testing::Values(
        OutOfRangeCase{"FloatBeyondFloatRange", "rocketData", R"({"distance":1e39,"radius":2,"damage":3,"income":1})",
                       "distance",
                       [](const UserData&, const RocketData& r, const GlobalMapGameStorage&) {
                         // Only the field that could not be read falls back to its default; radius
                         // keeps its stored 2.
                         EXPECT_EQ(r.distance, 1.0f);
                         EXPECT_EQ(r.radius, 2.0f);
                       }},
        OutOfRangeCase{"Unsigned64InAWholeField", "userData", R"({"softMoney":18446744073709551615,"stackLevel":1})",
                       "softMoney",
                       [](const UserData& u, const RocketData&, const GlobalMapGameStorage&) {
                         // The result is 0 and not the configured 100: starting money is for a
                         // fresh record, and this one was otherwise readable.
                         EXPECT_EQ(u.softMoney, 0);
                         EXPECT_EQ(u.stackLevel, 1);
                       }},
        OutOfRangeCase{
            "BeyondThirtyTwoBits", "userData", R"({"softMoney":3000000000})", "softMoney",
            [](const UserData& u, const RocketData&, const GlobalMapGameStorage&) { EXPECT_EQ(u.softMoney, 0); }},
        OutOfRangeCase{
            "NegativeLevelsAreClampedToZero", "userData",
            R"({"softMoney":9,"stackLevel":-3,"rocketLevel":-1,"producePlacesData":[{"id":"A","speedLevel":-2,"placesLevel":1}]})",
            "stackLevel",
            [](const UserData& u, const RocketData&, const GlobalMapGameStorage&) {
              EXPECT_EQ(u.softMoney, 9);
              // The stored -3, -1 and -2 all become 0, while softMoney 9 and placesLevel 1 are in
              // range and stay.
              EXPECT_EQ(u.stackLevel, 0);
              EXPECT_EQ(u.rocketLevel, 0);
              ASSERT_EQ(u.producePlacesData.size(), 1u);
              EXPECT_EQ(u.producePlacesData[0].speedLevel, 0);
              EXPECT_EQ(u.producePlacesData[0].placesLevel, 1);
            }},
        OutOfRangeCase{"NestedFieldIsNamedByItsPath", "userData",
                       R"({"producePlacesData":[{"id":"A"},{"id":"B","remainPrice":1e300}]})",
                       "producePlacesData[1].remainPrice",
                       [](const UserData& u, const RocketData&, const GlobalMapGameStorage&) {
                         // The place with the bad price is kept, with only remainPrice set to 0.
                         // The index 1 in the logged path counts from zero.
                         ASSERT_EQ(u.producePlacesData.size(), 2u);
                         EXPECT_EQ(u.producePlacesData[1].remainPrice, 0);
                       }},
        OutOfRangeCase{"TileBeyondRangeInAList", "rocketData", R"({"playerTiles":[1,1e12,2]})", "playerTiles",
                       [](const UserData&, const RocketData& r, const GlobalMapGameStorage&) {
                         // The tile that doesn't fit is dropped and the rest close up, so no 0 is
                         // left between 1 and 2. The log names the list as a whole, without an
                         // index.
                         EXPECT_EQ(r.playerTiles, (std::vector<int>{1, 2}));
                       }},
        OutOfRangeCase{
            "WrongKindIsKeptToo", "globalMapGameStorage",
            R"({"citiesData":[{"id":10,"isOccupated":false,"hp":"full"}],"laboratoriesData":[],"baseIndex":5})",
            "citiesData[0].hp",
            [](const UserData&, const RocketData&, const GlobalMapGameStorage& m) {
              ASSERT_EQ(m.citiesData.size(), 1u);
              // hp becomes 0, not the 5 that MapConfig gives city 10, because the stored record is
              // still the one in use.
              EXPECT_EQ(m.citiesData[0].hp, 0);
              EXPECT_EQ(m.baseIndex, 5);
            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileSaveTest, ARecordThatCantBeTakenAsItIsIsKeptOnlyOnce) {
  engine::MemoryPreferenceStore store;
  const std::string text = R"({"distance":1e39})";
  store.SetString("rocketData", text);
  engine::LogCapture log;
  // Constructing the rocket record does not rewrite its key, so each start meets the same text
  // again. The second and third must recognise that backup 1 already holds it, or the store would
  // grow with every start.
  for (int start = 0; start < 3; ++start) RocketData rocket(store, "rocketData");  // never saved by the game
  EXPECT_EQ(store.GetString("rocketData.unreadable.1"), text);
  EXPECT_FALSE(store.HasKey("rocketData.unreadable.2"));
}

TEST(HostileSaveTest, EquivalentFormsOfAValueAreNotChanges) {
  // For each key the pair counts as equal: 3.0 and 3, 1 and true, 0.1 and the float written by
  // FloatToJson. A key found on only one side, such as "unknown" or "missing", is no change
  // either.
  EXPECT_TRUE(
      ChangedFields(*engine::json::Parse(R"({"a":3.0,"b":1,"c":0.1,"d":[1,2],"e":"x","unknown":1})"),
                    engine::json::Json{
                        {"a", 3}, {"b", true}, {"c", FloatToJson(0.1f)}, {"d", {1, 2}}, {"e", "x"}, {"missing", 4}})
          .empty());
  // 3.5 against 4 is a real change, and so is a list of one entry against two. 2 against true is
  // not, since any number but zero reads as true.
  EXPECT_EQ(ChangedFields(*engine::json::Parse(R"({"a":3.5,"b":2,"d":[1]})"),
                          engine::json::Json{{"a", 4}, {"b", true}, {"d", {1, 2}}}),
            (std::vector<std::string>{"a", "d"}));
}

}  // namespace
}  // namespace game
