// The strike: damage, occupation and pay-out for cities, laboratories and free tiles, the doubled
// reward, and what a later visit finds on the planet.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/Bootstrap.hpp"
#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

using testing_support::Step;

enum class Site { FreeLand, Water, PlayersTile, City, TakenCity, Laboratory };

struct StrikeCase {
  const char* name;
  Site site;
  int hp;          // stored health (configured health is maxHp)
  int maxHp;
  float damage;
  int hpAfter;
  bool taken;      // the city or laboratory fell (or was taken before)
  int tilesTaken;  // the strike takes only the struck tile
  bool rewardPaid;
};

constexpr int kReward = 120;

class StrikeTableTest : public MapFixture, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(StrikeTableTest, DamagesOccupiesAndPays) {
  const StrikeCase& c = GetParam();
  StrikeOnlyTheStruckTile();
  const int tile = TileNearBase(c.site == Site::Water, 30.0f);
  ASSERT_LT(DistanceFromBase(tile), 90.0f) << "within a bare rocket's reach";
  MapConfig().cities.clear();
  MapConfig().laboratories.clear();
  if (c.site == Site::City || c.site == Site::TakenCity) MapConfig().cities.push_back({tile, c.maxHp, kReward});
  if (c.site == Site::Laboratory) MapConfig().laboratories.push_back({tile, c.maxHp, kReward, "Laboratory 3"});
  SavePlayer(3, 1.0f, 1.0f, c.damage, c.site == Site::PlayersTile ? std::vector<int>{tile} : std::vector<int>{}, 100);
  {
    game::GlobalMapGameStorage seeded(store, GlobalMapGame::kGameStorageKey, MapConfig());
    if (!seeded.citiesData.empty()) {
      seeded.citiesData[0].hp = c.hp;
      seeded.citiesData[0].isOccupated = c.site == Site::TakenCity;
    }
    if (!seeded.laboratoriesData.empty()) seeded.laboratoriesData[0].hp = c.hp;
    seeded.Save();
  }
  Open();
  const int moneyPerHex = MapConfig().moneyPerHex;
  StrikeAt(tile);

  EXPECT_EQ(game->planet->targets, std::vector<std::int32_t>{tile});
  EXPECT_EQ(game->globalMapGameData.targetHexAmount, c.tilesTaken);
  const int income = c.tilesTaken * moneyPerHex + (c.rewardPaid ? kReward : 0);
  EXPECT_EQ(game->globalMapGameData.income, income);
  game::UserData saved(store, GlobalMapGame::kUserDataKey, designerData->config);
  EXPECT_EQ(saved.softMoney, 100 + income) << "paid and saved at once";
  game::RocketData rocket(store, GlobalMapGame::kRocketDataKey);
  EXPECT_EQ(std::count(rocket.playerTiles.begin(), rocket.playerTiles.end(), tile),
            c.tilesTaken > 0 || c.site == Site::PlayersTile ? 1 : 0);

  const auto& result = *View().attackResultViewData;
  EXPECT_EQ(result.territoryAmount.Value(), c.tilesTaken);
  EXPECT_EQ(result.earnedCoins.Value(), income);
  EXPECT_EQ(result.rewardValue.Value(), 2 * income);
  EXPECT_EQ(result.isActive.Value(), c.site != Site::Laboratory || !c.taken);

  game::GlobalMapGameStorage planet(store, GlobalMapGame::kGameStorageKey, MapConfig());
  if (c.site == Site::City || c.site == Site::TakenCity) {
    ASSERT_EQ(planet.citiesData.size(), 1u);
    EXPECT_EQ(planet.citiesData[0].hp, c.hpAfter);
    EXPECT_EQ(planet.citiesData[0].isOccupated, c.taken);
    const auto& bubble = *game->cities.at(tile)->statsViewData;
    EXPECT_EQ(bubble.healthValue.Value().currentValue, c.hpAfter);
    EXPECT_EQ(bubble.healthValue.Value().maxValue, c.maxHp);
    EXPECT_FLOAT_EQ(bubble.healthProgressValue.Value(), static_cast<float>(c.hpAfter) / static_cast<float>(c.maxHp));
    EXPECT_EQ(bubble.showHealth.Value(), !c.taken);
  }
  if (c.site == Site::Laboratory) {
    ASSERT_EQ(planet.laboratoriesData.size(), 1u);
    EXPECT_EQ(planet.laboratoriesData[0].hp, c.hpAfter);
    EXPECT_EQ(planet.laboratoriesData[0].isOccupated, c.taken);
    EXPECT_EQ(game->labOccupated, c.taken);
    EXPECT_EQ(game->laboratories.at(tile)->selectLab->gameObject().activeInHierarchy(), c.taken);
  }
  // The results come 4 s after a strike that took tiles, 1 s after one that took none.
  EXPECT_NEAR(resultsAt - struckAt, c.tilesTaken > 0 ? 4.0 : 1.0, 1.5 * testing_support::kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Sites, StrikeTableTest,
    ::testing::Values(StrikeCase{"FreeLand", Site::FreeLand, 0, 0, 1.0f, 0, false, 1, false},
                      StrikeCase{"Water", Site::Water, 0, 0, 1.0f, 0, false, 0, false},
                      StrikeCase{"PlayersTile", Site::PlayersTile, 0, 0, 1.0f, 0, false, 0, false},
                      StrikeCase{"CitySurvivesATruncatedHit", Site::City, 10, 10, 9.9f, 1, false, 0, false},
                      StrikeCase{"CityLosesTheWholeNumber", Site::City, 5, 8, 2.9f, 3, false, 0, false},
                      StrikeCase{"CityFallsAtExactlyItsHealth", Site::City, 4, 6, 4.0f, 0, true, 1, true},
                      StrikeCase{"CityFallsBelowZero", Site::City, 2, 6, 5.0f, 0, true, 1, true},
                      StrikeCase{"TakenCityIsNotHitAgain", Site::TakenCity, 0, 6, 5.0f, 0, true, 1, false},
                      StrikeCase{"LaboratorySurvives", Site::Laboratory, 10, 10, 3.0f, 7, false, 0, false},
                      StrikeCase{"LaboratoryFalls", Site::Laboratory, 10, 10, 10.0f, 0, true, 1, true}),
    [](const ::testing::TestParamInfo<StrikeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_map_tests
