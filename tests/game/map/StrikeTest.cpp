// The strike: damage, occupation and pay-out for cities, laboratories and free tiles, the doubled
// reward, and what a later visit finds on the planet.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/fx/MeshRenderer.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/data/ConfigRanges.hpp"
#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

using testing_support::Step;

// What the struck tile holds before the strike. It decides which records the table test seeds and
// which results it reads back.
enum class Site { FreeLand, Water, PlayersTile, City, TakenCity, Laboratory };

// One row of the strike table: the state before, the damage, and what must be stored and paid.
// Rows without a city or laboratory leave the health fields at 0, since nothing reads them.
struct StrikeCase {
  const char* name;
  Site site;
  int hp;  // stored health (configured health is maxHp)
  int maxHp;
  // Only the whole part counts against health: 9.9 takes 9 and 2.9 takes 2.
  float damage;
  int hpAfter;
  bool taken;      // the city or laboratory fell (or was taken before)
  int tilesTaken;  // the strike takes only the struck tile
  bool rewardPaid;
};

constexpr int kReward = 120;

class StrikeTableTest : public MapFixture, public ::testing::WithParamInterface<StrikeCase> {};

// Seeds the stored player and planet, opens the map, strikes one tile, and then compares four
// places with the row: the running game, the stored records, the result panel, and the site's own
// bubble or button.
TEST_P(StrikeTableTest, DamagesOccupiesAndPays) {
  const StrikeCase& c = GetParam();
  StrikeOnlyTheStruckTile();
  const int tile = TileNearBase(c.site == Site::Water, 30.0f);
  ASSERT_LT(DistanceFromBase(tile), 90.0f) << "within a bare rocket's reach";
  // Clearing both lists leaves at most the one site under test, so index 0 below is that site.
  MapConfig().cities.clear();
  MapConfig().laboratories.clear();
  if (c.site == Site::City || c.site == Site::TakenCity) MapConfig().cities.push_back({tile, c.maxHp, kReward});
  if (c.site == Site::Laboratory) MapConfig().laboratories.push_back({tile, c.maxHp, kReward, "Laboratory 3"});
  // The player starts with 100 coins, the base of the saved total checked below. For PlayersTile
  // the tile is already in the player's list.
  SavePlayer(3, 1.0f, 1.0f, c.damage, c.site == Site::PlayersTile ? std::vector<int>{tile} : std::vector<int>{}, 100);
  {
    // The storage takes its sites from the configuration, so the configuration must be filled
    // before this line. The health is then lowered to c.hp, as earlier strikes would have left it,
    // and saved before Open reads it. The block ends the object's life before the map opens.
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
  // A surviving city gives 0. A fallen one gives one tile's money plus 120. A city taken earlier
  // gives the tile's money alone, because its reward is not paid again.
  const int income = c.tilesTaken * moneyPerHex + (c.rewardPaid ? kReward : 0);
  EXPECT_EQ(game->globalMapGameData.income, income);
  // Builds a new object from the store, so the check reads what was written and not what the game
  // holds in memory.
  game::UserData saved(store, GlobalMapGame::kUserDataKey, designerData->config);
  EXPECT_EQ(saved.softMoney, 100 + income) << "paid and saved at once";
  game::RocketData rocket(store, GlobalMapGame::kRocketDataKey);
  // Counting finds duplicates as well as gaps. A tile the player already had adds nothing to
  // tilesTaken, yet must still be listed exactly once.
  EXPECT_EQ(std::count(rocket.playerTiles.begin(), rocket.playerTiles.end(), tile),
            c.tilesTaken > 0 || c.site == Site::PlayersTile ? 1 : 0);

  // Every record the strike changed is stored durably at once.
  for (const char* key : {GlobalMapGame::kUserDataKey, GlobalMapGame::kRocketDataKey, GlobalMapGame::kGameStorageKey}) {
    // saved() holds the durable copy and GetString the current value. They differ if a record was
    // changed without being flushed.
    EXPECT_EQ(store.saved().at(key), store.GetString(key)) << key;
  }

  const auto& result = *View().attackResultViewData;
  EXPECT_EQ(result.territoryAmount.Value(), c.tilesTaken);
  EXPECT_EQ(result.earnedCoins.Value(), income);
  // The panel offers the doubled total, not the extra amount.
  EXPECT_EQ(result.rewardValue.Value(), 2 * income);
  // The panel stays hidden in one case: a laboratory that has fallen, which shows its select
  // button instead.
  EXPECT_EQ(result.isActive.Value(), c.site != Site::Laboratory || !c.taken);

  game::GlobalMapGameStorage planet(store, GlobalMapGame::kGameStorageKey, MapConfig());
  if (c.site == Site::City || c.site == Site::TakenCity) {
    ASSERT_EQ(planet.citiesData.size(), 1u);
    EXPECT_EQ(planet.citiesData[0].hp, c.hpAfter);
    EXPECT_EQ(planet.citiesData[0].isOccupated, c.taken);
    const auto& bubble = *game->cities.at(tile)->statsViewData;
    // The current value follows the damage while the maximum stays as configured. In the row with
    // health 5 of 8 and damage 2.9, the bubble shows 3 of 8 and the progress is 0.375.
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

// The city rows walk round the edge of falling: 10 - 9 leaves 1, 4 - 4 is exactly 0 and falls, and
// 2 - 5 falls with 0 stored instead of -3. TakenCity still takes its tile, as the seeded player
// does not own it, but pays no reward. The last argument names each test after its row, so names
// must be unique and hold only letters, digits and underscores.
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

namespace game_map_tests {
namespace {

class StrikeTest : public MapFixture {};

TEST_F(StrikeTest, DoubledRewardPaysTheIncomeTwiceThenLeaves) {
  SavePlayer(4, 1.0f, 1.0f, 1.0f, {}, 100);
  // Stores the scene that the map must lead back to, which is checked at the end.
  store.SetString(game::kIdleGameSceneKey, "Laboratory 2");
  StrikeAt(TileNearBase(false, 30.0f));
  const int income = game->globalMapGameData.income;
  ASSERT_GT(income, 0);
  const auto& result = *View().attackResultViewData;
  ASSERT_TRUE(result.isActive.Value());
  ASSERT_FALSE(result.showFirstContinue.Value());
  auto* widget = game->UIView->globalMapGameScreen->attackResultWidget.Get();
  // Both kinds of advertisement are ready, so a missing interstitial at the end cannot be put down
  // to availability.
  ads.ready[0] = ads.ready[1] = true;
  player.Tap(*widget->rewardBtn);
  ASSERT_EQ(ads.shows, std::vector<engine::services::AdKind>{engine::services::AdKind::Rewarded});
  EXPECT_EQ(engine.activeScene().name(), "World") << "nothing happens before the reward";
  // The reward and the closing arrive as two separate events. The first pays and the second leaves
  // the map, and the checks between them keep the two apart.
  ads.Events(engine::services::AdKind::Rewarded).onRewardReceived.Invoke("unit");
  Step(engine, 1);
  game::UserData saved(store, GlobalMapGame::kUserDataKey, designerData->config);
  // The strike has already paid the income once, so the reward adds it one more time: 100 + income
  // + income.
  EXPECT_EQ(saved.softMoney, 100 + 2 * income);
  EXPECT_EQ(engine.activeScene().name(), "World") << "the map waits for the advertisement to close";
  ads.Events(engine::services::AdKind::Rewarded).onHidden.Invoke("unit");
  Step(engine, 1);
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 2");
  // Read again after the scene change, to show that leaving pays nothing further.
  EXPECT_EQ(game::UserData(store, GlobalMapGame::kUserDataKey, designerData->config).softMoney, 100 + 2 * income);
  EXPECT_EQ(ads.shows.size(), 1u) << "the reward's cooldown refuses the interstitial on the way out";
}

TEST_F(StrikeTest, FirstStrikeShowsTheProminentContinue) {
  // With 0 here the prominent continue button appears; the doubled-reward test passes 4 and must
  // not see it.
  SavePlayer(0);
  StrikeAt(TileNearBase(false, 30.0f));
  EXPECT_TRUE(View().attackResultViewData->showFirstContinue.Value());
  player.Tap(*game->UIView->globalMapGameScreen->attackResultWidget->continueFirstBtn);
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 1");
  EXPECT_TRUE(ads.shows.empty()) << "no interstitial on the first launch";
}

TEST_F(StrikeTest, ReopeningShowsTakenTilesDamagedCitiesAndFallenOnes) {
  StrikeOnlyTheStruckTile();
  const int city = TileNearBase(false, 30.0f);
  // The city has 10 health, and the rocket saved below takes 6 per strike, so the first hit leaves
  // 4 and the second brings it down.
  MapConfig().cities = {{city, 10, 50}};
  MapConfig().laboratories.clear();
  SavePlayer(3, 1.0f, 1.0f, 6.0f);
  StrikeAt(city);  // 10 - 6: damaged
  // Opening again rebuilds the map from the store, so these checks cover what was saved and not
  // what the last visit kept in memory.
  Open();
  EXPECT_EQ(game->cities.at(city)->statsViewData->healthValue.Value().currentValue, 4);
  EXPECT_TRUE(game->cities.at(city)->statsViewData->showHealth.Value());
  EXPECT_NE(Grid().TileColor(city), MapConfig().playerColor);
  StrikeAt(city);  // 4 - 6: fallen
  Open();
  const auto& bubble = *game->cities.at(city)->statsViewData;
  EXPECT_FALSE(bubble.showHealth.Value());
  EXPECT_FALSE(bubble.showReward.Value());
  EXPECT_EQ(bubble.healthValue.Value().currentValue, 0);
  EXPECT_EQ(Grid().TileColor(city), MapConfig().playerColor) << "taken tiles show from the first frame";
}

TEST_F(StrikeTest, TakenTilesBounceIntoThePlayersColour) {
  SavePlayer(3, 1.0f, 2.0f, 1.0f);
  AimAt(TileNearBase(false, 30.0f));
  // The attack is launched step by step so that the test can stop at the moment of impact and note
  // the heights before the tiles start to move.
  game->Attack();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::TargetReachedState));
  // A copy keeps the set of tiles fixed while the game runs on.
  const std::vector<int> taken(game->rocketData->playerTiles.begin(), game->rocketData->playerTiles.end());
  ASSERT_GT(taken.size(), 3u);
  std::vector<float> before;
  for (int t : taken) before.push_back(Grid().Extrusion(t));
  std::vector<bool> dipped(taken.size(), false);
  // The dip is brief, so the height is read after each of the 240 frames and a single low reading
  // is remembered. Looking only at the end would miss it.
  for (int frame = 0; frame < 240; ++frame) {
    Step(engine, 1);
    for (size_t i = 0; i < taken.size(); ++i) dipped[i] = dipped[i] || Grid().Extrusion(taken[i]) <= 0.1f + 1e-6f;
  }
  for (size_t i = 0; i < taken.size(); ++i) {
    EXPECT_EQ(Grid().TileColor(taken[i]), MapConfig().playerColor) << taken[i];
    EXPECT_GE(Grid().Extrusion(taken[i]), before[i] - 1e-6f) << "back at its height";
    // A tile that started at 0.1 or lower has no drop to show, so only higher ones must have
    // dipped.
    if (before[i] > 0.1f) {
      EXPECT_TRUE(dipped[i]) << taken[i];
    }
  }
}

TEST_F(StrikeTest, TakingALaboratoryOffersItsSelectButtonInsteadOfThePanel) {
  StrikeOnlyTheStruckTile();
  const int lab = TileNearBase(false, 30.0f);
  MapConfig().cities.clear();
  // Health 3 against damage 3 makes the laboratory fall to exactly 0 in one strike.
  MapConfig().laboratories = {{lab, 3, 150, "Laboratory 3"}};
  SavePlayer(5, 1.0f, 1.0f, 3.0f, {}, 100);
  // An advertisement is made ready so that the empty list of shows below means none was asked for.
  ads.ready[0] = true;
  StrikeAt(lab);
  EXPECT_FALSE(View().attackResultViewData->isActive.Value());
  // Lets 60 frames pass before the button is tapped; the site must face the camera for the tap.
  Step(engine, 60);
  game::Laboratory* site = game->laboratories.at(lab).Get();
  ASSERT_TRUE(site->FacesCamera());
  ASSERT_TRUE(site->selectLab->gameObject().activeInHierarchy());
  EXPECT_TRUE(site->newLabUnlocked->activeInHierarchy());
  player.Tap(*site->selectLab);
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 3");
  EXPECT_TRUE(ads.shows.empty()) << "the select button never asks for an interstitial";
  EXPECT_EQ(store.saved().at(game::kIdleGameSceneKey), "Laboratory 3");
  game::GlobalMapGameStorage planet(store, GlobalMapGame::kGameStorageKey, MapConfig());
  // Selecting a laboratory does more than change the scene: it also moves the stored base to that
  // tile and marks the site as selected.
  EXPECT_EQ(planet.baseIndex, lab);
  EXPECT_TRUE(planet.laboratoriesData[0].isSelected);
  EXPECT_TRUE(planet.laboratoriesData[0].isOccupated);
  game::UserData saved(store, GlobalMapGame::kUserDataKey, designerData->config);
  // The sum is the starting 100, one tile, and the laboratory's reward of 150. Hiding the panel
  // does not withhold the pay-out.
  EXPECT_EQ(saved.softMoney, 100 + MapConfig().moneyPerHex + 150) << "the money is paid all the same";

  // The new base: no laboratory object on it, and the range is measured from it.
  game = nullptr;
  Open();
  EXPECT_EQ(game->laboratories.count(lab), 0u);
  EXPECT_EQ(game->BaseTile(), lab);
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  // Range is small only if the aim lies close to the base it is measured from, so this fails if
  // either still refers to the old one.
  EXPECT_LT(game->Range(), 10.0f) << "the planet turned to the new base";
}

TEST_F(StrikeTest, ATakenLaboratoryKeepsItsLookAndOffersSelectOnlyUntilSelected) {
  const int waiting = TileNearBase(false, 30.0f), former = TileNearBase(false, 60.0f);
  MapConfig().laboratories = {{waiting, 5, 10, "Laboratory 2"}, {former, 5, 10, "Laboratory 3"}};
  {
    // Seeds two taken laboratories that differ only in isSelected. The configuration above has to
    // come first, as the storage draws its entries from it.
    game::GlobalMapGameStorage seeded(store, GlobalMapGame::kGameStorageKey, MapConfig());
    seeded.laboratoriesData[0].isOccupated = true;
    seeded.laboratoriesData[1].isOccupated = seeded.laboratoriesData[1].isSelected = true;
    seeded.Save();
  }
  SavePlayer(3);
  Open();
  for (int lab : {waiting, former}) {
    auto* renderer = game->laboratories.at(lab)->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    // The taken look depends on occupation alone, so both laboratories must have it.
    EXPECT_FLOAT_EQ(renderer->material().mainTextureOffset().y, game::Laboratory::kTakenLookOffset) << lab;
  }
  // activeSelf reads the button's own switch, so the result does not depend on whether a parent
  // object is hidden at this moment.
  EXPECT_TRUE(game->laboratories.at(waiting)->selectLab->gameObject().activeSelf());
  EXPECT_FALSE(game->laboratories.at(former)->selectLab->gameObject().activeSelf());
}

TEST_F(StrikeTest, TilesOutsideThePlanetAreLeftOutWithALogLine) {
  // The planet has 1692 tiles, so 5000 here and 4321 in the player's list are past the last index,
  // 1691. Each list also holds a valid tile, to show that only the bad entry is dropped and the
  // rest still load.
  MapConfig().cities = {{5000, 5, 10}, {TileNearBase(false, 30.0f), 5, 10}};
  SavePlayer(3, 1.0f, 1.0f, 1.0f, {4321, TileNearBase(false, 60.0f)});
  Open();
  EXPECT_EQ(game->cities.size(), 1u);
  EXPECT_TRUE(log.Contains("5000"));
  EXPECT_TRUE(log.Contains("4321"));
  EXPECT_EQ(Grid().TileColor(TileNearBase(false, 60.0f)), MapConfig().playerColor);
}

TEST_F(StrikeTest, ALaboratoryOnTheBaseHasNoObjectAndIsNeverDamaged) {
  const int base = game::kPlanetBaseTile;
  MapConfig().cities.clear();
  // The laboratory sits on the base tile with 5 health, while the rocket deals 9. It would fall if
  // the strike counted it, so untouched health shows that it was passed over.
  MapConfig().laboratories = {{base, 5, 10, "Laboratory 2"}};
  SavePlayer(3, 1.0f, 3.0f, 9.0f);
  StrikeAt(base);
  EXPECT_TRUE(game->laboratories.empty());
  game::GlobalMapGameStorage planet(store, GlobalMapGame::kGameStorageKey, MapConfig());
  EXPECT_EQ(planet.laboratoriesData[0].hp, 5);
  EXPECT_FALSE(planet.laboratoriesData[0].isOccupated);
  EXPECT_FALSE(game->labOccupated);
  EXPECT_GT(game->globalMapGameData.targetHexAmount, 0) << "the tiles round it are taken";
}

// A save holding the largest rocket a float allows (3e38, beyond every whole number the strike
// counts in): the map's reach, radius, damage and aim dots stay within their bounds, the city
// falls and the pay-out is exact.
TEST_F(StrikeTest, ARocketSavedWithHugeValuesStaysWithinTheMapsBounds) {
  const int tile = TileNearBase(false, 30.0f);
  MapConfig().cities = {{tile, 5, kReward}};
  MapConfig().laboratories.clear();
  // 3e38 is just under the largest float. Converting it to an int is undefined in C++, so the
  // values have to be limited before any such conversion.
  SavePlayer(3, 3e38f, 3e38f, 3e38f);
  Open();
  // Exact equality is right here, because a limited value is the limit itself and not a result of
  // rounding.
  EXPECT_EQ(game->calculatedDistance, game::kMostReach);
  EXPECT_EQ(game->calculatedRadius, game::kMostStrikeRadius);
  EXPECT_EQ(game->calculatedDamage, game::kMostStrikeDamage);
  const auto& dots = *game->UIView->globalMapGameScreen->aimRadiusGenerator;
  EXPECT_EQ(dots.numberRadiusElement, game::kMostAimDots);
  EXPECT_LE(dots.numberHalfRadiusElement, game::kMostAimDots);
  StrikeAt(tile);
  game::GlobalMapGameStorage planet(store, GlobalMapGame::kGameStorageKey, MapConfig());
  EXPECT_EQ(planet.citiesData[0].hp, 0);
  EXPECT_TRUE(planet.citiesData[0].isOccupated);
  const int taken = game->globalMapGameData.targetHexAmount;
  EXPECT_GT(taken, 100) << "a radius past the planet's size takes every land tile it reaches";
  // The tile count is read from the game, since it depends on the planet's land. The pay-out must
  // still match it to the coin, plus the city's 120.
  EXPECT_EQ(game->globalMapGameData.income, taken * MapConfig().moneyPerHex + kReward);
  game::UserData saved(store, GlobalMapGame::kUserDataKey, designerData->config);
  // No amount was passed to SavePlayer in this test; 100 is what the player then starts with.
  EXPECT_EQ(saved.softMoney, 100 + game->globalMapGameData.income);
}

}  // namespace
}  // namespace game_map_tests
