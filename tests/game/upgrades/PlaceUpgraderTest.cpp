/*
 * Checks the upgrade window's logic through its view data, with no view behind it. The fixture
 * builds a lab with five extra places, opens it and records the upgrader's signal; a test then
 * calls Initialize to fill the rows and may press a row's stored callback. Results are read back
 * from the user data, the rows, the money display, the recorded signals and the analytics events.
 * Stored levels are table indexes from 0, while a row shows the index plus one, and an entry's
 * price is what it costs to reach that entry.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/services/LocalAdNetwork.hpp"
#include "game/lab/CharacterProductsData.hpp"
#include "game/services/Max.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/upgrades/CharacterUpgrader.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"
#include "tests/game/lab/BaseFixture.hpp"

namespace lab_test {
namespace {

using game::ParameterForUpgrade;

constexpr const char* kArmTemplate = "Test Arm";

// A lab with lots, the upgrade window's records and the ads manager over the local ad network.
struct UpgradeTest : ::testing::Test {
  Base lab;
  std::shared_ptr<game::UIService> ui = std::make_shared<game::UIService>(nullptr);
  std::shared_ptr<game::PlaceUpgrader> upgrader;
  game::UpgradeGroupList list;
  engine::services::LocalAdNetwork* ads = nullptr;
  game::Max* max = nullptr;
  std::vector<std::pair<std::string, ParameterForUpgrade>> raised;

  UpgradeTest() {
    // The extra places differ in what earns them rows: Mine1 is shown and has two tables, Flat1 is
    // shown without such tables, Hidden1 has a table but is not shown, Arm1 uses the automation
    // template and Rocket2 the rocket's.
    game::ProducePlaceConfig mine = PlaceConfig("Mine1", {}, 5, kDeposit);
    mine.showInUpgradeWindow = true;
    mine.name = "Mine";
    mine.speedLevelItems = {{0, 3.0f}, {60, 2.5f}, {140, 2.0f}};
    mine.placesLevelItems = {{0, 4}, {50, 6}};
    game::ProducePlaceConfig flat = PlaceConfig("Flat1", {}, 5, kDeposit);
    flat.showInUpgradeWindow = true;
    game::ProducePlaceConfig hidden = PlaceConfig("Hidden1", {}, 5, kDeposit);
    hidden.speedLevelItems = mine.speedLevelItems;
    game::ProducePlaceConfig arm = PlaceConfig("Arm1", {}, 5, kArmTemplate);
    arm.showInUpgradeWindow = true;
    arm.speedLevelItems = mine.speedLevelItems;
    game::ProducePlaceConfig rocket2 = PlaceConfig("Rocket2", {}, 5, kRocket);
    rocket2.showInUpgradeWindow = true;
    rocket2.speedLevelItems = mine.speedLevelItems;
    lab.config.producePlaceConfigs.insert(lab.config.producePlaceConfigs.end(), {mine, flat, hidden, arm, rocket2});
    lab.config.characterConfig.upgradeName = "Backpack";
    lab.config.characterConfig.stackLevelItems = {{0, 5}, {80, 8}, {200, 12}, {450, 16}};
    lab.engine.TagTemplate(kArmTemplate, game::PlacesFactory::kAutomationTag);
    lab.Open();
    ui->ConstructIdleGameScreen();
    ui->ConstructUpgradeWindow();
    // The order fixes the indexes: Mine1 comes third, so a test can reach it as lab.lots[2].
    for (const char* id : {"Rocket", "Rocket2", "Mine1", "Flat1", "Hidden1", "Arm1"}) {
      lab.AddLot(id, engine::Vector3(20.0f * static_cast<float>(lab.lots.size()), 0.0f, 0.0f));
    }
    lab.ConstructLots();
    upgrader = std::make_shared<game::PlaceUpgrader>(ui, lab.lots, lab.user, lab.configs, &lab.engine);
    upgrader->onPlaceUpgrade.Add([this](const std::string& id, ParameterForUpgrade p) { raised.emplace_back(id, p); });
  }

  void WithAds() {
    engine::services::LocalAdNetworkSettings settings;
    settings.adDuration = 2.0f;
    // The engine takes ownership of the network, so this raw pointer is borrowed and holds while
    // the engine keeps it.
    ads = static_cast<engine::services::LocalAdNetwork*>(
        &lab.engine.Set<engine::services::AdNetwork>(std::make_unique<engine::services::LocalAdNetwork>(settings)));
    max = lab.engine.CreateObject("Max")->AddComponent<game::Max>();
    lab.Step(150);  // initialised, and an advertisement of each kind loaded
  }
  // Instance is static and outlives the fixture, so it is cleared for the next test; this body
  // runs before lab and its engine are destroyed.
  ~UpgradeTest() override { game::Max::Instance.Reset(); }

  game::UpgradesContainerItemViewData& Group(size_t i) { return *list.at(i); }
  game::UpgradeItemViewData& Row(size_t group, size_t row) {
    return *Group(group).upgradeItemsViewData.Value().at(row);
  }
  game::ProducePlaceData& Mine() { return *lab.user->ProducePlaceDataById("Mine1"); }
};

TEST_F(UpgradeTest, OnlyPlacesShownInTheWindowGetAGroupAndSingleEntryTablesGetNoRows) {
  upgrader->Initialize(list, nullptr);
  ASSERT_EQ(list.size(), 2u);  // Mine1 and Flat1: no rockets, no hidden place, no arm
  EXPECT_EQ(Group(0).name.Value(), "Mine");
  ASSERT_EQ(Group(0).upgradeItemsViewData.Value().size(), 2u);
  EXPECT_EQ(Row(0, 0).name.Value(), "Speed");
  EXPECT_EQ(Row(0, 1).name.Value(), "Places");
  EXPECT_TRUE(Group(1).upgradeItemsViewData.Value().empty());
  EXPECT_EQ(ui->upgradeWindowViewData->activeTabIndex.Value(), 0);
  // Arm1 is shown and has a speed table, yet it adds nothing to the second tab either.
  EXPECT_TRUE(ui->upgradeWindowViewData->tab2Upgrades.Value().empty());
}

TEST_F(UpgradeTest, ALockedGroupUnlocksTheMomentItsLotIsBought) {
  upgrader->Initialize(list, nullptr);
  EXPECT_FALSE(Group(0).isUnlocked.Value());
  game::FoundationPlace* mine = lab.lots[2].Get();
  lab.MoveTo(lab.character, mine->transform().position());
  // Initialize is not called again, so the unlock has to come from the purchase itself; the wait
  // is capped at 200.
  ASSERT_TRUE(lab.StepUntil([&] { return Mine().isBought; }, 200));
  EXPECT_TRUE(Group(0).isUnlocked.Value());
}

TEST_F(UpgradeTest, PaidLevelsShowTheNextPriceTheRewardAtLevelTwoAndTheMaximum) {
  upgrader->Initialize(list, nullptr);
  // The reference is kept across purchases, so the row has to be updated in place rather than
  // replaced.
  game::UpgradeItemViewData& speed = Row(0, 0);
  EXPECT_EQ(speed.level.Value(), 1);
  EXPECT_EQ(speed.price.Value(), 60);
  EXPECT_FALSE(speed.showRewarded.Value());
  EXPECT_FALSE(speed.isMaxLevel.Value());

  // Exactly the price: bought, nothing left, the window closes and the places hear of it.
  lab.user->softMoney = 60;
  ui->upgradeWindowViewData->isActive.Value(true);
  // Value() hands back the stored callback, and the second pair of parentheses presses the button.
  speed.upgrade.Value()();
  EXPECT_EQ(lab.user->softMoney, 0);
  EXPECT_EQ(Mine().speedLevel, 1);
  EXPECT_EQ(speed.level.Value(), 2);
  EXPECT_EQ(speed.price.Value(), 140);
  EXPECT_TRUE(speed.showRewarded.Value());
  EXPECT_FALSE(ui->upgradeWindowViewData->isActive.Value());
  EXPECT_EQ(ui->idleGameScreenViewData->softMoney.Value(), 0);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], std::make_pair(std::string("Mine1"), ParameterForUpgrade::Speed));
  const auto& event = lab.analytics->events.back();
  EXPECT_EQ(event.name, "upgrade");
  EXPECT_EQ(std::get<std::string>(event.params.at(0).second), "speed");
  EXPECT_EQ(std::get<std::string>(event.params.at(1).second), "Mine1");
  // The event carries the new table index, 1, not the level 2 that the row shows.
  EXPECT_EQ(std::get<int>(event.params.at(2).second), 1);

  // Unaffordable: silently nothing.
  const size_t events = lab.analytics->events.size();
  speed.upgrade.Value()();
  EXPECT_EQ(Mine().speedLevel, 1);
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_EQ(lab.analytics->events.size(), events);

  lab.user->softMoney = 1000;
  speed.upgrade.Value()();
  EXPECT_TRUE(speed.isMaxLevel.Value());
  EXPECT_EQ(speed.price.Value(), 0);
  EXPECT_FALSE(speed.showRewarded.Value());
  speed.upgrade.Value()();  // at the maximum: nothing
  EXPECT_EQ(Mine().speedLevel, 2);
  EXPECT_EQ(lab.user->softMoney, 860);
}

TEST_F(UpgradeTest, AStoredLevelPastTheTableReadsAsItsMaximum) {
  // Index 7 lies past the three entries, so the row falls back to the last index, 2, shown as
  // level 3.
  Mine().speedLevel = 7;
  engine::LogCapture log;
  upgrader->Initialize(list, nullptr);
  EXPECT_TRUE(Row(0, 0).isMaxLevel.Value());
  EXPECT_EQ(Row(0, 0).level.Value(), 3);
  EXPECT_TRUE(log.Contains("past its table"));
}

TEST_F(UpgradeTest, AWatchedAdvertisementGrantsThePlacesLevelWithoutPayment) {
  WithAds();
  game::ProducePlaceConfig& mine = lab.config.producePlaceConfigs[1];
  // A third entry is needed: with the usual two, index 1 would already be the maximum and no
  // reward would be offered. The edit comes before Initialize, which builds the row from the
  // table.
  mine.placesLevelItems = {{0, 4}, {50, 6}, {120, 8}};
  Mine().placesLevel = 1;
  upgrader->Initialize(list, max);
  game::UpgradeItemViewData& places = Row(0, 1);
  ASSERT_TRUE(places.showRewarded.Value());
  // With no money, the level gained cannot have been paid for at its price of 120.
  lab.user->softMoney = 0;
  places.upgradeReward.Value()();
  ASSERT_TRUE(ads->overlay().has_value());
  EXPECT_EQ(Mine().placesLevel, 1);  // nothing before the advertisement was watched
  lab.Step(150);
  EXPECT_EQ(Mine().placesLevel, 2);
  EXPECT_EQ(lab.user->softMoney, 0);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].second, ParameterForUpgrade::Places);
  EXPECT_TRUE(places.isMaxLevel.Value());
}

TEST_F(UpgradeTest, TheStackRowRaisesTheCapacityAtOnceAndOffersTheRewardAtLevelTwo) {
  WithAds();
  auto stack = std::make_shared<game::CharacterProductsData>();
  stack->maxCarryAmount = 8;
  lab.user->stackLevel = 1;
  game::CharacterUpgrader character(ui, lab.user, lab.configs, stack, &lab.engine);
  character.Initialize(max);
  const auto& tab = ui->upgradeWindowViewData->tab3Upgrades.Value();
  ASSERT_EQ(tab.size(), 1u);
  EXPECT_EQ(tab[0]->name.Value(), "Backpack");
  game::UpgradeItemViewData& row = *tab[0]->upgradeItemsViewData.Value().at(0);
  EXPECT_EQ(row.name.Value(), "Stack");
  EXPECT_EQ(row.price.Value(), 200);
  EXPECT_TRUE(row.showRewarded.Value());

  // Entry 2 costs 200 of the 250 and leaves 50, and its capacity of 12 has to reach the shared
  // stack data within the press.
  lab.user->softMoney = 250;
  row.upgrade.Value()();
  EXPECT_EQ(lab.user->stackLevel, 2);
  EXPECT_EQ(stack->maxCarryAmount, 12);
  EXPECT_EQ(lab.user->softMoney, 50);
  // Hidden again although a further level at 450 remains, so the offer belongs to level two and
  // not to every level below the maximum.
  EXPECT_FALSE(row.showRewarded.Value());
  EXPECT_EQ(row.price.Value(), 450);
  const auto& event = lab.analytics->events.back();
  EXPECT_EQ(std::get<std::string>(event.params.at(1).second), "player");
  EXPECT_EQ(std::get<int>(event.params.at(2).second), 2);
  EXPECT_EQ(std::get<int>(event.params.at(5).second), 2);  // player_stack_value

  // Back at level index 1, the watched advertisement grants the level free.
  lab.user->stackLevel = 1;
  // Writing stackLevel directly bypasses the row, so Refresh recomputes it before the reward is
  // pressed.
  character.Refresh(lab.config.characterConfig, row);
  row.upgradeReward.Value()();
  lab.Step(150);
  EXPECT_EQ(lab.user->stackLevel, 2);
  EXPECT_EQ(lab.user->softMoney, 50);
}

}  // namespace
}  // namespace lab_test
