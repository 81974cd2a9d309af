// The shipped designer data read as a player would meet it: every lab's lots have their
// configuration, every made product's inputs come from a building that a lot of the same lab builds,
// every product is needed, rocket enlargements are lots of their own, and every upgrade row can be
// bought with prices that rise.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/content/AssetCheck.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/content/Scenes.hpp"
#include "game/lab/PlacesFactory.hpp"

namespace {

using game::ProductType;

struct LabDesign : ::testing::Test {
  LabDesign() {
    std::string error;
    EXPECT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, data, error)) << error;
  }
  const game::ProducePlaceConfig* ConfigFor(const std::string& id) const {
    return game::ConfigsService(data.config).ProducePlaceConfigFor(id);
  }
  game::content::DesignerData data;
};

TEST_F(LabDesign, EveryLabIsAPlayableRoadFromRawProductsToWarheads) {
  for (const auto& lab : data.layouts) {
    std::set<ProductType> sources;
    std::set<ProductType> needed;
    for (const auto& lot : lab.lots) {
      const game::ProducePlaceConfig* config = ConfigFor(lot.id);
      ASSERT_NE(config, nullptr) << lab.sceneName << ": " << lot.id;
      if (config->isRocketUpgrade) {
        EXPECT_TRUE(config->placePrefab.empty()) << lot.id << ": an enlargement builds nothing else";
      }
      sources.insert(game::content::Yield(*config));
      for (const auto& item : config->pricePerItem.items) needed.insert(item.type);
      // Prerequisites, as this lab opens its lots, name lots this lab has.
      const game::Config opened = game::ConfigWithUnlocks(data.config, lab);
      for (const auto& need : game::ConfigsService(opened).ProducePlaceConfigFor(lot.id)->needToBeBoughtFirstIds) {
        EXPECT_NE(lab.LotFor(need), nullptr) << lab.sceneName << ": " << lot.id << " needs " << need;
      }
    }
    for (const auto& lot : lab.lots) {
      for (const auto& item : ConfigFor(lot.id)->pricePerItem.items) {
        EXPECT_TRUE(sources.count(item.type)) << lab.sceneName << ": " << lot.id << " needs kind "
                                              << static_cast<int>(item.type) << " that no lot there gives";
      }
    }
    if (lab.sceneName != game::kDefaultLabScene && lab.sceneName != game::kFallbackLabScene) {
      // Every kind is made and every raw or intermediate kind is used by a recipe.
      for (ProductType kind : {ProductType::Oil, ProductType::Saltpeter, ProductType::RedOre, ProductType::Fuel,
                               ProductType::Cannonball, ProductType::TNT, ProductType::Warhead}) {
        EXPECT_TRUE(sources.count(kind)) << lab.sceneName << " makes no " << static_cast<int>(kind);
      }
      for (ProductType kind :
           {ProductType::Oil, ProductType::Saltpeter, ProductType::RedOre, ProductType::TNT, ProductType::Cannonball}) {
        EXPECT_TRUE(needed.count(kind)) << lab.sceneName << " never uses " << static_cast<int>(kind);
      }
    }
    // The code's own ids keep their places.
    if (lab.sceneName == game::kFirstLabScene) {
      for (const char* id : {game::kRocketPlaceId, game::kOilFactoryPlaceId, game::kFuelFactoryPlaceId}) {
        EXPECT_TRUE(std::any_of(lab.lots.begin(), lab.lots.end(), [&](const auto& lot) { return lot.id == id; }));
      }
    }
  }
}

TEST_F(LabDesign, EachLabIsBiggerThanTheOneBeforeAndSharesOnlyWhatIsMeant) {
  const auto* first = data.LayoutFor(game::kDefaultLabScene);
  const auto* extended = data.LayoutFor(game::kFirstLabScene);
  const auto* second = data.LayoutFor("Laboratory 2");
  const auto* third = data.LayoutFor("Laboratory 3");
  ASSERT_TRUE(first && extended && second && third && data.LayoutFor(game::kFallbackLabScene));
  EXPECT_LT(first->lots.size(), extended->lots.size());
  EXPECT_LT(extended->lots.size(), second->lots.size());
  EXPECT_LT(second->lots.size(), third->lots.size());
  // Laboratories 2 and 3 share no building with the first base: only the rocket's enlargements.
  for (const auto* lab : {second, third}) {
    for (const auto& lot : lab->lots) {
      const bool shared = std::any_of(extended->lots.begin(), extended->lots.end(),
                                      [&](const auto& other) { return other.id == lot.id; });
      if (shared) {
        EXPECT_TRUE(ConfigFor(lot.id)->isRocketUpgrade) << lab->sceneName << " takes over " << lot.id;
      }
    }
  }
  // Every laboratory of the map's configuration has its lab.
  for (const auto& laboratory : data.globalGameConfig.laboratories) {
    EXPECT_NE(data.LayoutFor(laboratory.laboratorySceneName), nullptr) << laboratory.laboratorySceneName;
  }
}

TEST_F(LabDesign, EveryUpgradeRowCanBeBoughtAtRisingPricesAndTheRocketTableCoversEveryEnlargement) {
  const auto rising = [](const auto& table, const std::string& what) {
    for (size_t k = 1; k < table.size(); ++k) {
      EXPECT_GT(table[k].softPrice, 0) << what << " level " << k;
      if (k > 1) {
        EXPECT_GT(table[k].softPrice, table[k - 1].softPrice) << what << " level " << k;
      }
    }
  };
  rising(data.config.characterConfig.stackLevelItems, "stack");
  int highestEnlargement = 0;
  for (const auto& config : data.config.producePlaceConfigs) {
    if (config.showInUpgradeWindow) {
      EXPECT_GT(config.speedLevelItems.size() + config.placesLevelItems.size(), 2u) << config.id;
      rising(config.speedLevelItems, config.id + " speed");
      rising(config.placesLevelItems, config.id + " places");
    }
    if (config.isRocketUpgrade) highestEnlargement = std::max(highestEnlargement, config.rocketLevel);
  }
  for (const char* rocket : {"Rocket", "Rocket2", "Rocket3"}) {
    ASSERT_NE(ConfigFor(rocket), nullptr);
    EXPECT_GT(static_cast<int>(ConfigFor(rocket)->placesLevelItems.size()), highestEnlargement) << rocket;
  }
}

}  // namespace

// Money is earned only by strikes, and a strike needs a rocket: a player who spent every coin on
// upgrades before moving on must still be able to build the next lab's silo, or that lab never
// launches again. The first lab's silo is paid from the starting money.
TEST_F(LabDesign, EveryLabsSiloCanBeBuiltWithTheMoneyAPlayerSurelyHas) {
  for (const auto& lab : data.layouts) {
    const bool first = lab.sceneName == game::kDefaultLabScene || lab.sceneName == game::kFirstLabScene ||
                       lab.sceneName == game::kFallbackLabScene;
    const int surelyHas = first ? data.config.initSoftMoney : 0;
    int silos = 0;
    for (const auto& lot : lab.lots) {
      const game::ProducePlaceConfig* config = ConfigFor(lot.id);
      if (!config || config->placePrefab != "Rocket") continue;
      ++silos;
      EXPECT_LE(config->softPrice, surelyHas) << lab.sceneName << ": " << lot.id;
    }
    EXPECT_EQ(silos, 1) << lab.sceneName;
  }
}
