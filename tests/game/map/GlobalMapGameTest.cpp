/*
 * Plays visits to the map scene from opening to leaving: the values derived from the saved rocket,
 * the launch events, aiming, the strike, the swipe hint and the way back to a lab. A test first
 * writes the player and any stored lab name, because Open loads the scene that reads them, and
 * then steps frames until the state it needs. Open leaves the game in InitBaseState, and attacks
 * count only once AimingState is reached. Results are read from the game object, the screen's view
 * data, the recorded events and ads, and the active scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/tween/TweenManager.hpp"
#include "game/core/Bootstrap.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

using engine::services::AdKind;
using testing_support::Step;

class MapVisitTest : public MapFixture {};

TEST_F(MapVisitTest, DerivesReachRadiusAndDamageFromTheSavedRocket) {
  // Three different values, so that a mix-up between the parameters would show. They give a reach
  // of 150, a radius of 22.5 and a damage that passes through unchanged.
  SavePlayer(3, 3.0f, 2.0f, 2.9f);
  Open();
  // The shipped map's factors: reach 25 per unit of distance from 75, radius 2.5 per unit from 17.5.
  EXPECT_FLOAT_EQ(game->calculatedDistance, 25.0f * 3.0f + 75.0f);
  EXPECT_FLOAT_EQ(game->calculatedRadius, 2.5f * 2.0f + 17.5f);
  EXPECT_FLOAT_EQ(game->calculatedDamage, 2.9f);
  // 22.5 * 5.5 = 123.75.
  EXPECT_FLOAT_EQ(View().aimDotsRadius.Value(), 22.5f * 5.5f);
  // The fog's texture slides with the reach.
  const engine::Vector2 offset = game->planet->fog->material().mainTextureOffset();
  EXPECT_FLOAT_EQ(offset.x, 0.0f);
  // 150 * 0.000725 - 1 = -0.89125, so a longer reach moves the offset up towards zero.
  EXPECT_FLOAT_EQ(offset.y, 150.0f * 0.000725f - 1.0f);
}

TEST_F(MapVisitTest, FirstOpeningReportsTheFirstLaunchBeforeTheLaunch) {
  SavePlayer(0);
  Open();
  // EventIndex returns the number of events when the name is missing, so the two ASSERT_LT lines
  // prove that both events exist before their order is compared.
  const size_t first = EventIndex("first_rocket_launch"), launch = EventIndex("rocket_launch");
  ASSERT_LT(first, analytics.events.size());
  ASSERT_LT(launch, analytics.events.size());
  EXPECT_LT(first, launch);
  // Opening the map already counts the launch, before any attack: the saved 0 becomes 1 in the
  // event and in the store.
  EXPECT_NE(analytics.events[launch].find("\"rocket_launches_amount\":1"), std::string::npos);
  EXPECT_GE(analytics.sends, 1);
  EXPECT_NE(store.saved().at("userData").find("\"rocketLaunchesAmount\":1"), std::string::npos);
}

TEST_F(MapVisitTest, LaterOpeningsReportOnlyTheLaunch) {
  SavePlayer(4);
  Open();
  EXPECT_EQ(EventIndex("first_rocket_launch"), analytics.events.size());
  ASSERT_LT(EventIndex("rocket_launch"), analytics.events.size());
  EXPECT_NE(analytics.events[EventIndex("rocket_launch")].find("\"rocket_launches_amount\":5"), std::string::npos);
}

TEST_F(MapVisitTest, AimingWaitsForTheBaseAndFollowsTheRange) {
  SavePlayer(3);
  Open();
  EXPECT_EQ(State(), GlobalMapGame::InitBaseState);
  EXPECT_FALSE(View().showAttack.Value());
  EXPECT_FALSE(game->aim->activeSelf());
  // The range text tells the aim's distance from the base out of the rocket's reach from the
  // first frame on, while the planet still turns to the base.
  const auto rangeText = [&] {
    // Built from the live values on each call, since the range changes while the planet turns.
    return std::to_string(std::lround(game->Range())) + "/" + std::to_string(std::lround(game->calculatedDistance));
  };
  EXPECT_EQ(View().range.Value(), rangeText());
  EXPECT_GT(game->calculatedDistance, 0.0f);
  Step(engine, 170);  // not yet 3 s
  EXPECT_EQ(State(), GlobalMapGame::InitBaseState);
  EXPECT_EQ(View().range.Value(), rangeText());
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState, 20));
  EXPECT_TRUE(View().showAttack.Value() && View().showBack.Value() && View().showAim.Value());
  EXPECT_TRUE(game->aim->activeSelf());
  Step(engine, 30);
  EXPECT_FLOAT_EQ(game->aim->transform().localScale().x, game->calculatedRadius * MapConfig().sphereAimFactor);
  EXPECT_EQ(View().range.Value(), rangeText());

  // Exactly at the reach counts as out of range.
  game->calculatedDistance = game->Range();
  Step(engine, 1);
  EXPECT_EQ(State(), GlobalMapGame::AimOutOfRangeState);
  EXPECT_FALSE(View().showAttack.Value());
  EXPECT_TRUE(View().showOutOfRangeMessage.Value());
  Step(engine, 30);
  EXPECT_FALSE(game->aim->activeSelf()) << "the aim shrinks away and hides";
  game->Attack();
  EXPECT_EQ(State(), GlobalMapGame::AimOutOfRangeState) << "no attack out of range";

  // Just inside again: the aim grows anew from nothing.
  game->calculatedDistance = game->Range() + 0.01f;
  Step(engine, 1);
  EXPECT_EQ(State(), GlobalMapGame::AimingState);
  EXPECT_FALSE(View().showOutOfRangeMessage.Value());
  EXPECT_TRUE(View().showAttack.Value());
  // One frame after coming back the aim must be under half its full size. Regrowing from the old
  // scale, or jumping straight to full size, would fail here.
  EXPECT_LT(game->aim->transform().localScale().x, 0.5f * game->calculatedRadius * MapConfig().sphereAimFactor);
}

TEST_F(MapVisitTest, OneLaunchGivesOneStrike) {
  SavePlayer(3);
  Open();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  // Holds the state before the attack and then each change. A second launch would add a repeated
  // state to the list and break the comparison below.
  std::vector<std::string> states{State()};
  game->Attack();
  game->Attack();  // a second tap in the same frame
  for (int frame = 0; frame < 600; ++frame) {
    if (State() != states.back()) states.push_back(State());
    // Attacks in every frame, so the flight, the strike and the results screen must each ignore
    // it.
    game->Attack();
    Step(engine, 1);
  }
  const std::vector<std::string> expected{GlobalMapGame::AimingState, GlobalMapGame::RocketGoToTargetState,
                                          GlobalMapGame::TargetReachedState, GlobalMapGame::ShowResultState};
  EXPECT_EQ(states, expected);
  EXPECT_FALSE(game->rocketTransform->gameObject().activeSelf()) << "the rocket is gone after its strike";
}

TEST_F(MapVisitTest, AnAimThatMissesThePlanetOffersNoAttack) {
  SavePlayer(3);
  Open();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  // The distance is within reach, so the change to out of range below can only come from the
  // camera missing the planet.
  ASSERT_LT(game->Range(), game->calculatedDistance);
  game->camera->transform().SetRotation(engine::math::LookRotation(engine::math::Back()));  // looking into space
  Step(engine, 1);
  EXPECT_EQ(State(), GlobalMapGame::AimOutOfRangeState);
  EXPECT_FALSE(View().showAttack.Value());
  game->Attack();
  Step(engine, 1);
  EXPECT_EQ(State(), GlobalMapGame::AimOutOfRangeState);
  // The strike position is still at its zero start, so the refused attack did not even pick a
  // target.
  EXPECT_EQ(game->strikePosition, Vector3(0.0f));
  game->camera->transform().SetRotation(engine::math::Identity());
  Step(engine, 1);
  EXPECT_EQ(State(), GlobalMapGame::AimingState);
}

// launchesBefore is the saved count, and opening the map adds one: 1 stands for the second launch,
// the last with the hint, and 2 for the third.
struct SwipeCase {
  int launchesBefore;
  bool shown;
};

class SwipeHintTest : public MapFixture, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeHintTest, ShowsOnTheFirstTwoLaunchesUntilTheFirstDrag) {
  SavePlayer(GetParam().launchesBefore);
  Open();
  // The hint waits for aiming, so it must still be hidden while the planet turns to the base.
  EXPECT_FALSE(View().showSwipeTutor.Value());
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  EXPECT_EQ(View().showSwipeTutor.Value(), GetParam().shown);
  player.Drag({540.0f, 900.0f}, {700.0f, 1000.0f});
  EXPECT_FALSE(View().showSwipeTutor.Value());
}

INSTANTIATE_TEST_SUITE_P(Launches, SwipeHintTest,
                         ::testing::Values(SwipeCase{0, true}, SwipeCase{1, true}, SwipeCase{2, false},
                                           SwipeCase{5, false}));

TEST_F(MapVisitTest, EveryDragTurnsThePlanetAndShowsTheBubblesAgain) {
  SavePlayer(3);
  Open();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  Step(engine, 30);
  for (auto& [tile, city] : game->cities) EXPECT_FLOAT_EQ(city->widget->transform().localScale().x, 0.04f) << tile;
  // Hides the bubbles by hand, so that their full scale at the end can only come from the drag.
  // The 30 frames after it let the change of scale play out.
  game->SetActiveCityStatsWidgets(false);
  Step(engine, 30);
  const engine::Quaternion before = Grid().transform().rotation();
  player.Drag({540.0f, 900.0f}, {640.0f, 900.0f});
  EXPECT_GT(engine::math::Angle(before, Grid().transform().rotation()), 5.0f);
  Step(engine, 30);
  for (auto& [tile, city] : game->cities) EXPECT_FLOAT_EQ(city->widget->transform().localScale().x, 0.04f) << tile;
}

// As with the swipe hint, the count is the one before opening: 0 leaves during the first launch
// without an ad, and 1 during the second with one.
struct LeaveCase {
  int launchesBefore;
  bool interstitial;
};

class LeaveMapTest : public MapFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveMapTest, BackAsksForAnInterstitialFromTheSecondLaunchOn) {
  SavePlayer(GetParam().launchesBefore);
  store.SetString(game::kIdleGameSceneKey, "Laboratory 2");
  // An ad is ready in every case, so the case without a show proves that the launch count held it
  // back and not an empty network.
  ads.ready[0] = true;
  Open();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  player.Tap(*game->UIView->globalMapGameScreen->back);
  EXPECT_EQ(ads.shows.size(), GetParam().interstitial ? 1u : 0u);
  // The stored lab opens whether or not an ad was shown.
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 2");
}

INSTANTIATE_TEST_SUITE_P(Launches, LeaveMapTest,
                         ::testing::Values(LeaveCase{0, false}, LeaveCase{1, true}, LeaveCase{6, true}));

TEST_F(MapVisitTest, WithoutAStoredLabLeavingOpensTheFirstLab) {
  SavePlayer(0);
  Open();
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  game->LoadGameScene();
  Step(engine, 1);
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 1");
}

TEST_F(MapVisitTest, AStoredLabThatDoesNotExistOpensTheFirstLab) {
  SavePlayer(0);
  store.SetString(game::kIdleGameSceneKey, "Laboratory 99");
  Open();
  // Called straight after opening, so leaving does not depend on aiming having begun.
  game->LoadGameScene();
  Step(engine, 1);
  EXPECT_EQ(engine.activeScene().name(), "Laboratory 1");
  // The fallback leaves a trace: the unknown scene name must turn up in the log.
  EXPECT_TRUE(log.Contains("Laboratory 99"));
}

}  // namespace
}  // namespace game_map_tests
