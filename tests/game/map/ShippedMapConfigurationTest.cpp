// The shipped map configuration against the game's planet.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

TEST(ShippedMapConfiguration, EveryTileExistsIsLandAndIsReachedOneAfterAnother) {
  game::content::DesignerData data;
  std::string error;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, data, error)) << error;
  const game::GlobalGameConfig& config = data.globalGameConfig;
  const engine::HexGrid& planet = GamePlanet();
  ASSERT_EQ(planet.TileCount(), 1692);

  struct Site {
    int id, hp;
  };
  std::vector<Site> sites;
  for (const auto& city : config.cities) sites.push_back({city.id, city.hp});
  for (const auto& lab : config.laboratories) sites.push_back({lab.id, lab.hp});
  ASSERT_TRUE(planet.IsTile(config.baseIndex));
  EXPECT_FALSE(planet.IsWater(config.baseIndex)) << "the base";
  std::set<int> ids;
  for (const Site& site : sites) {
    ASSERT_TRUE(planet.IsTile(site.id)) << "tile " << site.id;
    EXPECT_FALSE(planet.IsWater(site.id)) << "tile " << site.id;
    EXPECT_NE(site.id, config.baseIndex);
    EXPECT_GT(site.hp, 0) << "tile " << site.id;
    EXPECT_TRUE(ids.insert(site.id).second) << "tile " << site.id << " twice";
    for (int other : ids) {
      if (other == site.id) continue;
      EXPECT_GT(glm::distance(planet.ExtrudedPosition(site.id), planet.ExtrudedPosition(other)), 20.0f);
    }
  }

  // The first strikes take a near city; the tough sites, more than a few rockets' worth of health,
  // lie far beyond a bare rocket's reach and wait for a loaded one.
  std::sort(sites.begin(), sites.end(),
            [](const Site& a, const Site& b) { return DistanceFromBase(a.id) < DistanceFromBase(b.id); });
  const float bareReach = config.distanceFactor * 1.0f + config.minimumDistance;
  for (const Site& site : sites) {
    if (site.hp > 3) {
      EXPECT_GT(DistanceFromBase(site.id), 2.0f * bareReach) << "tile " << site.id;
    }
  }
  EXPECT_LT(DistanceFromBase(sites.front().id), bareReach - 20.0f);
  EXPECT_LE(sites.front().hp, 3) << "a few first rockets take the nearest city";
  EXPECT_GT(DistanceFromBase(sites.back().id), 2.0f * bareReach);
}

}  // namespace
}  // namespace game_map_tests
