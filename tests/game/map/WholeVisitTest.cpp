// A whole visit of the map played through the player's input.
#include <gtest/gtest.h>

#include "game/core/Bootstrap.hpp"
#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

TEST_F(MapFixture, WholeVisitThroughThePlayersInput) {
  // As the lab leaves the player: a few launches done, a rocket with the damage to take the nearest
  // city at once, a lab to go back to.
  SavePlayer(2, 1.0f, 1.0f, static_cast<float>(MapConfig().cities.front().hp), {}, 250);
  store.SetString(game::kIdleGameSceneKey, "Laboratory 2");
  const int city = MapConfig().cities.front().id;  // the nearest city
  const game::CityConfig target = MapConfig().cities.front();
  Open();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));

  // Drag the planet until the aim is on the city, then attack.
  ASSERT_TRUE(player.DragAimOnto(city)) << "aim ends on tile " << player.AimedTile();
  testing_support::Step(engine, 2);
  ASSERT_EQ(State(), GlobalMapGame::AimingState);
  ASSERT_TRUE(game->UIView->globalMapGameScreen->attack->gameObject().activeInHierarchy());
  player.Tap(*game->UIView->globalMapGameScreen->attack);
  EXPECT_EQ(State(), GlobalMapGame::RocketGoToTargetState);
  EXPECT_EQ(game->planet->targetIndex, city);

  // The flight runs and the result panel shows.
  auto* widget = game->UIView->globalMapGameScreen->attackResultWidget.Get();
  ASSERT_TRUE(player.StepUntil([&] { return widget->gameObject().activeInHierarchy(); }, 900));
  const int income = game->globalMapGameData.income;
  EXPECT_GE(income, target.reward + MapConfig().moneyPerHex) << "the city fell and its tile was taken";
  // The earnings count up from nothing to the income, the coins fly to the money counter.
  EXPECT_LT(game->earningsCountUp->shown(), income);
  testing_support::Step(engine, static_cast<int>(game::EarningsCountUp::kSeconds / testing_support::kFrame) + 2);
  EXPECT_NE(widget->earnedCoins->text().find(std::to_string(income)), std::string::npos);
  EXPECT_EQ(game->earningsCountUp->shown(), income);
  EXPECT_EQ(game->coinFlight->shownMoney(), 250 + income);
  EXPECT_EQ(game->coinFlight->coinsInFlight(), 0);

  // Continue opens the stored lab with the money credited.
  player.Tap(*widget->continueBtn);
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 2");
  game::UserData saved(store, GlobalMapGame::kUserDataKey, designerData->config);
  EXPECT_EQ(saved.softMoney, 250 + income);
  EXPECT_EQ(saved.rocketLaunchesAmount, 3);
  game::GlobalMapGameStorage planet(store, GlobalMapGame::kGameStorageKey, MapConfig());
  EXPECT_TRUE(planet.CityDataForId(city)->isOccupated);
}

}  // namespace
}  // namespace game_map_tests
