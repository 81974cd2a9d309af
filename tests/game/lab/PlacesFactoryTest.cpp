/*
 * Checks how the factory gets from a kind to a new object through the content list and the
 * engine's templates, what it returns when a part of that chain is absent, and how an upgrade
 * notice reaches its subscribers. No frames are stepped: results are there as soon as a call
 * returns.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"
#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::ProductType;
using lab_test::Lab;

TEST(PlacesFactoryTest, SpawnsTheFirstTemplateOfAKindAndANewItemEachTime) {
  Lab lab;
  lab.engine.RegisterTemplate("Big Oil", [](Engine& e) {
    GameObject* item = e.CreateObject("Big Oil");
    item->AddComponent<game::Product>(ProductType::Oil, 2.0f);
    return item;
  });
  // Placed ahead of the lab's own Oil entry. The height of 2.0 instead of 0.5 tells which of the
  // two was used.
  lab.content->products.insert(lab.content->products.begin(), {ProductType::Oil, "Big Oil"});
  game::Product* one = lab.factory->JustSpawnProduct(ProductType::Oil);
  game::Product* two = lab.factory->JustSpawnProduct(ProductType::Oil);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_NE(one, two);
  EXPECT_EQ(one->gameObject().name(), "Big Oil");
  EXPECT_FLOAT_EQ(two->height, 2.0f);
}

TEST(PlacesFactoryTest, AKindWithoutContentOrACoinWithoutTemplateGivesNothing) {
  Lab lab;
  lab.content->products.clear();
  LogCapture log;
  EXPECT_EQ(lab.factory->JustSpawnProduct(ProductType::Fuel), nullptr);
  EXPECT_EQ(lab.factory->JustSpawnMoneyPrefab(), nullptr);
  EXPECT_TRUE(log.Contains("no product template"));

  // A coin needs both parts: a registered template and its name in the content.
  lab.engine.RegisterTemplate("Coin", [](Engine& e) { return e.CreateObject("Coin"); });
  lab.content->moneyPrefab = "Coin";
  GameObject* coin = lab.factory->JustSpawnMoneyPrefab();
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(coin, lab.factory->JustSpawnMoneyPrefab());
}

TEST(PlaceUpgraderTest, NotifiesEverySubscriberInOrderUntilDisposed) {
  game::PlaceUpgrader upgrader;
  upgrader.onPlaceUpgrade.Invoke("OilFactory1", game::ParameterForUpgrade::Speed);  // nobody listens
  std::vector<std::string> heard;
  upgrader.onPlaceUpgrade.Add([&](const std::string& id, game::ParameterForUpgrade p) {
    heard.push_back("a " + id + " " + std::to_string(static_cast<int>(p)));
  });
  upgrader.onPlaceUpgrade.Add([&](const std::string& id, game::ParameterForUpgrade) { heard.push_back("b " + id); });
  upgrader.onPlaceUpgrade.Invoke("FuilFactory1", game::ParameterForUpgrade::Places);
  // "a" before "b" is the order of subscription; Places prints as 1.
  EXPECT_EQ(heard, (std::vector<std::string>{"a FuilFactory1 1", "b FuilFactory1"}));
  upgrader.Dispose();
  upgrader.onPlaceUpgrade.Invoke("FuilFactory1", game::ParameterForUpgrade::Speed);
  // Still the two entries from before, so Dispose dropped both subscribers.
  EXPECT_EQ(heard.size(), 2u);
}
