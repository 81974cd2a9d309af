/*
 * Tests the rocket's upgrade row on its own, with an in-memory store and no view. Initialize puts
 * one group with one row into the list; pressing its callback charges the next entry's price,
 * raises the stored level and fires onUpgrade for each segment gained. Levels are stored as
 * indexes from 0 and shown plus one, so the table of four entries ends at index 3, level 4.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/data/UserData.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "game/upgrades/RockerUpgrader.hpp"

namespace game {
namespace {

// The rocket's table: (price, segments) per level.
Config RocketConfig(std::vector<ProductPlacesLevelItem> table) {
  Config config;
  ProducePlaceConfig rocket;
  rocket.id = kRocketPlaceId;
  rocket.name = "Rocket";
  rocket.placesLevelItems = std::move(table);
  config.producePlaceConfigs.push_back(rocket);
  return config;
}

struct RockerUpgraderTest : ::testing::Test {
  Config config = RocketConfig({{0, 1}, {50, 3}, {80, 3}, {120, 4}});
  engine::MemoryPreferenceStore store;
  // Members are built in declaration order: user needs store and config, and the upgrader below
  // needs user and service.
  std::shared_ptr<UserData> user = std::make_shared<UserData>(store, "userData", config);
  UserData& userData = *user;
  std::shared_ptr<UIService> service = std::make_shared<UIService>(nullptr);
  UIService& ui = *service;
  RockerUpgrader upgrader{service, user, std::make_shared<ConfigsService>(config)};
  UpgradeGroupList list;
  int segmentsAdded = 0;

  void SetUp() override {
    // Created by hand because a purchase writes the new balance to it.
    ui.idleGameScreenViewData = std::make_shared<IdleGameScreenViewData>();
    upgrader.onUpgrade.Add([this] { ++segmentsAdded; });
  }
  UpgradeItemViewData& Row() { return *list.at(0)->upgradeItemsViewData.Value().at(0); }
};

TEST_F(RockerUpgraderTest, EachLevelRaisesOnUpgradeOncePerNewSegmentAndChargesItsPrice) {
  userData.softMoney = 1000;
  upgrader.Initialize(list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Row().name.Value(), "Size");
  EXPECT_EQ(Row().level.Value(), 1);
  EXPECT_EQ(Row().price.Value(), 50);
  EXPECT_FALSE(Row().showRewarded.Value());

  struct Step {
    // segments is the running total of onUpgrade calls, level the stored index, and a nextPrice of
    // 0 goes with the maximum.
    int segments, money, level, nextPrice;
  };
  // 1 -> 3 segments adds two; 3 -> 3 adds none but still charges; 3 -> 4 adds one.
  for (const Step& step : {Step{2, 950, 1, 80}, Step{2, 870, 2, 120}, Step{3, 750, 3, 0}}) {
    Row().upgrade.Value()();
    EXPECT_EQ(segmentsAdded, step.segments);
    EXPECT_EQ(userData.softMoney, step.money);
    EXPECT_EQ(userData.rocketLevel, step.level);
    EXPECT_EQ(Row().price.Value(), step.nextPrice);
    EXPECT_EQ(ui.idleGameScreenViewData->softMoney.Value(), step.money);
  }
  EXPECT_TRUE(Row().isMaxLevel.Value());
  EXPECT_EQ(Row().level.Value(), 4);

  // At the maximum the button does nothing.
  Row().upgrade.Value()();
  EXPECT_EQ(userData.softMoney, 750);
  EXPECT_EQ(userData.rocketLevel, 3);
}

TEST_F(RockerUpgraderTest, TooLittleMoneyChangesNothing) {
  // One short of the 50 that the first upgrade costs.
  userData.softMoney = 49;
  upgrader.Initialize(list);
  // Read after Initialize, so that a save during setup is not mistaken for one made by the refused
  // press.
  const int saves = store.saveCount();
  Row().upgrade.Value()();
  EXPECT_EQ(userData.softMoney, 49);
  EXPECT_EQ(userData.rocketLevel, 0);
  EXPECT_EQ(segmentsAdded, 0);
  EXPECT_EQ(store.saveCount(), saves);
}

TEST_F(RockerUpgraderTest, StoredLevelPastTheTableReadsAsTheMaximum) {
  userData.rocketLevel = 9;
  upgrader.Initialize(list);
  EXPECT_TRUE(Row().isMaxLevel.Value());
  EXPECT_EQ(Row().level.Value(), 4);
  // Index 9 counts as the last of four entries, so there is nothing left to buy.
  Row().upgrade.Value()();
  EXPECT_EQ(segmentsAdded, 0);
}

}  // namespace
}  // namespace game
