/*
 * Checks the rocket from construction to launch: how its segments are stacked and upgraded, how
 * loaded products raise and save its parameters, and how the launcher counts down and opens the
 * next scene. RocketTest builds a rocket at a chosen saved level and feeds it products;
 * LauncherTest starts from the smallest one and adds the scenes a launch may open. A first product
 * arms the launcher, a character on the pad starts the countdown, and the character's "Launch"
 * animation event ends the run. Build has to come before Load or Pad, since both go through the
 * rocket pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/core/SceneNames.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "tests/game/lab/BaseFixture.hpp"

namespace lab_test {
namespace {

using engine::Vector3;
using game::ProductType;

const Vector3 kRocketAt(0.0f, 0.0f, 20.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

struct RocketTest : ::testing::Test {
  Base lab;
  game::RocketConstructor* rocket = nullptr;

  // The level is written to the user record before the spawn because construction stacks its
  // segments from it. ASSERT_NE leaves only this function when it fails, not the test that called
  // it.
  void Build(int rocketLevel) {
    lab.Open();
    lab.user->rocketLevel = rocketLevel;
    rocket = lab.factory->SpawnRocket(nullptr, *lab.configs->ProducePlaceConfigFor(game::kRocketPlaceId), kRocket,
                                      kRocketAt, engine::math::Identity());
    ASSERT_NE(rocket, nullptr);
  }
  int CapsSet() const {
    int n = 0;
    for (const auto& animator : rocket->rocketSegments) n += animator->IsTriggerSet("OpenCap");
    return n;
  }
  // Offers one new product to the stations in order until one accepts it, so repeated calls fill
  // the rocket from its first station on. With no free slot left the test is marked as failed.
  void Load(ProductType type) {
    game::Product* product = lab.MakeHeldProduct(type);
    for (const auto& station : rocket->consumePlaces) {
      if (station->TryPlaceProduct(product)) return;
    }
    FAIL() << "the rocket is full";
  }
  game::Launcher& Pad() { return *rocket->launcher.Get(); }
};

TEST_F(RocketTest, ConstructionStacksTheSegmentsOfTheLevelWithoutOpeningCaps) {
  Build(2);  // the level's entry gives 3 segments
  ASSERT_EQ(rocket->consumePlaces.size(), 3u);
  ASSERT_EQ(rocket->rocketSegments.size(), 3u);
  ASSERT_EQ(rocket->missileSiloGates.leftGate.size(), 3u);
  const auto& segments = rocket->rocketSegmentsContainer->children();
  const auto& silos = rocket->missileSilosContainer->children();
  int rocketParts = 0;
  int siloParts = 0;
  for (engine::Transform* part : segments) {
    // Children are picked by name, so anything else in the container does not shift the expected
    // positions.
    if (part->gameObject().name() != kRocketSegment) continue;
    // The counter goes up only after its value is used, so the three segments are expected at 0,
    // 1.5 and 3.
    EXPECT_FLOAT_EQ(part->localPosition().z, 1.5f * static_cast<float>(rocketParts++));
  }
  for (engine::Transform* part : silos) {
    if (part->gameObject().name() != kSiloSegment) continue;
    EXPECT_FLOAT_EQ(part->localPosition().z, 1.0f * static_cast<float>(siloParts++));
  }
  EXPECT_EQ(rocketParts, 3);
  EXPECT_EQ(siloParts, 3);
  // The head sits on top of the stack: its own offset of 0.5 plus three segments of 1.5. The
  // missile head follows the same rule with 0.25 plus three silo segments of 1.
  EXPECT_FLOAT_EQ(rocket->rocketHead->localPosition().z, 0.5f + 4.5f);
  EXPECT_FLOAT_EQ(rocket->missileHead->localPosition().z, 0.25f + 3.0f);
  EXPECT_EQ(CapsSet(), 0);
  // The total is one more than the real slots, while EmptyPlacesAmount counts real slots only.
  // That extra one is why progress starts above zero.
  EXPECT_EQ(rocket->allProductPlacesAmount, 1 + 3 * kSegmentSlots);
  EXPECT_EQ(rocket->EmptyPlacesAmount(), 3 * kSegmentSlots);
}

TEST_F(RocketTest, UpgradeRocketRaisesOneStepAndAddsOneSegmentThatOpensEveryCap) {
  Build(1);
  // The argument is the level of the lot, not the new level of the rocket: from saved level 1 the
  // call goes to 2, not straight to 3.
  lab.factory->UpgradeRocket(3);
  EXPECT_EQ(lab.user->rocketLevel, 2);
  ASSERT_EQ(rocket->rocketSegments.size(), 3u);
  EXPECT_EQ(CapsSet(), 3);
  // The saved level is the lot's level already: nothing happens.
  lab.user->rocketLevel = 3;
  lab.factory->UpgradeRocket(3);
  EXPECT_EQ(rocket->rocketSegments.size(), 3u);
  EXPECT_EQ(lab.user->rocketLevel, 3);
}

TEST_F(RocketTest, TheRocketUpgradersNotificationsEachAddASegmentHalfASecondIn) {
  Build(0);
  lab.rockerUpgrader->onUpgrade.Invoke();
  lab.rockerUpgrader->onUpgrade.Invoke();
  // Without a follow camera the segments come at once; with one they come 0.5 s into its look.
  EXPECT_EQ(rocket->rocketSegments.size(), 3u);
}

TEST_F(RocketTest, EveryKindRaisesItsParameterAndSavesTheRocket) {
  struct Case {
    // Parameters start at 1, so each row shows what one product adds: Fuel gives 5 distance (1 + 5
    // = 6), Warhead 4 radius, Cannonball 10 damage. The other two must stay at 1.
    ProductType type;
    float distance, radius, damage;
  };
  for (const Case& c :
       {Case{ProductType::Oil, 2, 1, 1}, Case{ProductType::Fuel, 6, 1, 1}, Case{ProductType::Saltpeter, 1, 2, 1},
        Case{ProductType::TNT, 1, 3, 1}, Case{ProductType::Warhead, 1, 5, 1}, Case{ProductType::RedOre, 1, 1, 2},
        Case{ProductType::Cannonball, 1, 1, 11}}) {
    // A new Base for each kind brings its own store; with a shared one the gains of earlier kinds
    // would add up.
    Base fresh;
    fresh.Open();
    auto* built = fresh.factory->SpawnRocket(nullptr, *fresh.configs->ProducePlaceConfigFor(game::kRocketPlaceId),
                                             kRocket, kRocketAt, engine::math::Identity());
    built->consumePlaces[0]->TryPlaceProduct(fresh.MakeHeldProduct(c.type));
    // Built anew from the store, so the values prove that the product was saved and not merely
    // counted in memory.
    game::RocketData saved(*fresh.store, "rocketData");
    EXPECT_FLOAT_EQ(saved.distance, c.distance) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(saved.radius, c.radius) << static_cast<int>(c.type);
    EXPECT_FLOAT_EQ(saved.damage, c.damage) << static_cast<int>(c.type);
  }
}

TEST_F(RocketTest, ProgressStartsAtOneShareAndAFullRocketPointsAtTheLauncher) {
  Build(1);  // two segments of four slots
  auto& stats = *rocket->rocketStatsViewData;
  // Two segments of four slots plus the extra one make 9 shares, of which one is filled from the
  // start.
  EXPECT_FLOAT_EQ(stats.damageProgress.Value(), 1.0f / 9.0f);
  Load(ProductType::Cannonball);
  EXPECT_FLOAT_EQ(stats.damageProgress.Value(), 2.0f / 9.0f);
  EXPECT_FLOAT_EQ(stats.damage.Value(), 11.0f);
  EXPECT_EQ(Pad().state, game::LauncherState::WaitCharacters);
  // One cannonball and six oils fill 7 of 8 slots, so the arrow must not point at the launcher
  // yet. The next oil takes the last slot.
  for (int i = 0; i < 6; ++i) Load(ProductType::Oil);
  EXPECT_NE(lab.character->arrowTarget.Get(), &Pad().gameObject());
  Load(ProductType::Oil);
  EXPECT_EQ(rocket->EmptyPlacesAmount(), 0);
  EXPECT_EQ(lab.character->arrowTarget.Get(), &Pad().gameObject());
}

TEST_F(RocketTest, TheStatsPanelOpensOnlyAfterAFirstLaunch) {
  Build(0);
  engine::GameObject* panel = lab.engine.CreateObject("Panel", &rocket->transform());
  panel->SetActive(false);
  rocket->infoCanvas = panel;
  engine::Collider& someone = *lab.character->GetComponent<engine::Collider>();
  rocket->ShowInfo(someone);
  EXPECT_FALSE(panel->activeSelf());
  lab.user->rocketLaunchesAmount = 1;
  rocket->ShowInfo(someone);
  EXPECT_TRUE(panel->activeSelf());
  rocket->HideInfo(someone);
  // Hiding is not immediate, so the panel gets 30 frames (0.6 s) to become inactive.
  lab.Step(30);
  EXPECT_FALSE(panel->activeSelf());
}

// The launcher, armed by the rocket's first product.
struct LauncherTest : RocketTest {
  void SetUp() override {
    Build(0);
    // The scenes have empty builders because the tests look only at which load is pending. "Gone
    // Lab" is left out on purpose: it serves as a stored name that matches no scene.
    lab.engine.scenes().Register("World", [](engine::Engine&, engine::Scene&) {});
    lab.engine.scenes().Register("Laboratory 2", [](engine::Engine&, engine::Scene&) {});
    lab.engine.scenes().Register(game::kFirstLabScene, [](engine::Engine&, engine::Scene&) {});
    lab.Step(20);  // the rocket object has grown in
  }
  Vector3 PadAt() { return Pad().transform().position(); }
  std::string Bubble() { return Pad().timerText->text(); }
};

TEST_F(LauncherTest, ArmsOnceOnTheFirstProduct) {
  EXPECT_EQ(Pad().state, game::LauncherState::Empty);
  EXPECT_FALSE(Pad().text->activeSelf());
  EXPECT_FLOAT_EQ(Pad().button->localPosition().y, -1.0f);
  Load(ProductType::Oil);
  EXPECT_EQ(Pad().state, game::LauncherState::WaitCharacters);
  EXPECT_TRUE(Pad().text->activeSelf());
  lab.Step(50);
  EXPECT_NEAR(Pad().button->localPosition().y, 0.0f, 1e-4f);
  // A second product changes nothing: no new rise of the button.
  Pad().button->SetLocalPosition(Vector3(0.0f, 0.3f, 0.0f));
  // The button now stands at 0.3, neither its low position (-1) nor its raised one (0), so a
  // second rise would be visible in the final check.
  Load(ProductType::Oil);
  lab.Step(50);
  EXPECT_FLOAT_EQ(Pad().button->localPosition().y, 0.3f);
}

TEST_F(LauncherTest, CountsThreeTwoOneGoThenPressesAndTheLaunchEventOpensTheMap) {
  Load(ProductType::Fuel);
  lab.MoveTo(lab.character, PadAt());
  std::vector<std::string> shown;
  // 200 frames are 4 s, enough for the 3 s countdown, and they keep a stuck launcher from looping
  // forever.
  for (int frame = 0; frame < 200 && Pad().state != game::LauncherState::Launched; ++frame) {
    lab.Step();
    // A text is kept only when it differs from the last one, which reduces many frames of the same
    // number to one entry.
    if (Pad().state == game::LauncherState::WaitDelay && (shown.empty() || shown.back() != Bubble())) {
      shown.push_back(Bubble());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "<size=70%>GO!"}));
  ASSERT_EQ(Pad().state, game::LauncherState::Launched);
  EXPECT_EQ(Pad().actor.Get(), lab.character);

  // Only the event named "Launch" may open the map; other events of the same character pass
  // without effect.
  lab.character->AnimationEvent("Step");
  EXPECT_FALSE(lab.engine.scenes().HasPendingLoad());
  lab.character->AnimationEvent("Launch");
  EXPECT_EQ(lab.engine.scenes().PendingLoad(), "World");
  game::RocketData saved(*lab.store, "rocketData");
  EXPECT_FLOAT_EQ(saved.distance, 6.0f);
}

TEST_F(LauncherTest, TheCountdownStartsOnTheFrameAfterTheTimerPassesZero) {
  Load(ProductType::Oil);
  lab.MoveTo(lab.character, PadAt());

  ASSERT_TRUE(lab.StepUntil([&] { return Pad().state == game::LauncherState::WaitDelay; }, 5));
  // Counting begins once WaitDelay is reached, so the frames needed to notice the character are
  // left out.
  int frames = 0;
  while (Pad().state == game::LauncherState::WaitDelay && frames < 500) {
    lab.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 150);  // 3 s of 0.02 s frames
  EXPECT_EQ(Pad().state, game::LauncherState::Launch);
  lab.Step();
  EXPECT_EQ(Pad().state, game::LauncherState::Launched);
}

TEST_F(LauncherTest, LeavingThePadCancelsAndSteppingOnAgainRestartsTheCountdown) {
  Load(ProductType::Oil);
  lab.MoveTo(lab.character, PadAt());
  ASSERT_TRUE(lab.StepUntil([&] { return Bubble() == "1"; }, 200));
  lab.MoveTo(lab.character, kAway);
  lab.Step(2);
  EXPECT_EQ(Pad().state, game::LauncherState::WaitCharacters);
  EXPECT_FLOAT_EQ(Pad().stayToLaunchTimer, Pad().stayToLaunchDuration);
  lab.Step(20);
  EXPECT_FALSE(Pad().timerCanvas->activeSelf());
  lab.MoveTo(lab.character, PadAt());
  lab.Step(2);
  EXPECT_EQ(Pad().state, game::LauncherState::WaitDelay);
  // Two frames take at most 0.04 s from the full 3 s. A countdown that resumed from "1" would be
  // well below 2.9.
  EXPECT_GT(Pad().stayToLaunchTimer, 2.9f);
  // Leaving after the press: the launch event no longer reaches the pad.
  ASSERT_TRUE(lab.StepUntil([&] { return Pad().state == game::LauncherState::Launched; }, 200));
  lab.MoveTo(lab.character, kAway);
  lab.Step(2);
  lab.character->AnimationEvent("Launch");
  EXPECT_FALSE(lab.engine.scenes().HasPendingLoad());
}

// With distance 6 (5 loaded: one oil on top of the set 5), radius 3, damage 1 and 10 money per unit.
void PayOutAndReopen(LauncherTest& t, const char* stored, const char* opens) {
  game::Launcher& pad = t.Pad();
  // With this flag set, the launch pays out and reopens a lab in place of loading "World".
  pad.fakeGlobalMapState = true;
  pad.moneyPerDistance = pad.moneyPerRadius = pad.moneyPerDamage = 10.0f;
  // Set after the rocket is built and before the load, so the oil raises distance from 5 to 6.
  t.lab.rocketData->distance = 5.0f;
  t.lab.rocketData->radius = 3.0f;
  t.lab.rocketData->damage = 1.0f;
  t.lab.user->softMoney = 5;
  t.lab.store->SetString("IdleGameScene", stored);
  t.Load(ProductType::Oil);
  t.lab.MoveTo(t.lab.character, t.PadAt());
  ASSERT_TRUE(t.lab.StepUntil([&] { return pad.state == game::LauncherState::Launched; }, 300));
  engine::LogCapture log;
  t.lab.character->AnimationEvent("Launch");
  // (6 + 3 + 1) * 10 gives the 100 added to the 5 already owned. The record is read back from the
  // store, so the payment must have been saved.
  EXPECT_EQ(game::UserData(*t.lab.store, "userData", t.lab.config).softMoney, 5 + 100);
  EXPECT_EQ(t.lab.engine.scenes().PendingLoad(), opens);
}

TEST_F(LauncherTest, WithoutTheMapThePadPaysForTheRocketAndReopensTheStoredLab) {
  PayOutAndReopen(*this, "Laboratory 2", "Laboratory 2");
}

TEST_F(LauncherTest, AStoredLabThatIsNoSceneReopensTheFirstLab) {
  PayOutAndReopen(*this, "Gone Lab", game::kFirstLabScene);
}

}  // namespace
}  // namespace lab_test
