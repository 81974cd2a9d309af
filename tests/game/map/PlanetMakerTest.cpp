/*
 * Checks how a planet picks a struck tile and gathers the tiles round it, how it is set up, and
 * how its maps are generated. The strike tests first let SelectTarget turn a point into
 * targetIndex, then let CalculateTargets fill targets from that tile, and compare the result with
 * a separate search or with fixed tiles. The setup tests build a small world each and read the
 * grid back after Initialize. The GamePlanet tests share one world built once for the suite, so
 * each strike there must overwrite what the last one left. The texture tests compare the pixels
 * made from equal and from changed settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/map/PlanetMaker.hpp"
#include "game/map/PlanetTextures.hpp"

using engine::Engine;
using engine::HexGrid;
using engine::Vector3;
using game::PlanetMaker;

namespace {

// Carries the one setting these tests hand to Initialize. The default of false keeps hovered tiles
// out of the log; the hover test passes both values through brace initialisation.
struct MapConfig {
  bool showHexIndex = false;
};

// A bare planet: radius 0.5 at the origin, flat, with a tall full extrusion so that raising a
// tile pushes it far from the strike.
class StrikeArea : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    auto* object = world.CreateObject("Planet");
    grid = object->AddComponent<HexGrid>();
    // The size must be set before Initialize, which builds the grid. A grid of n divisions has 10
    // * n * n + 2 tiles, so 8 divisions give 642 and the highest index is 641, which the first
    // test strikes.
    grid->divisions = 8;
    grid->extrusionHeight = 0.5f;
    planet = object->AddComponent<PlanetMaker>();
    planet->Initialize(MapConfig{});
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }

  // SelectTarget comes first because CalculateTargets starts from targetIndex. The point is kept
  // in strike so that DepthFirst and later calls measure from the same place. A failed ASSERT here
  // returns only from this helper: the test is marked as failed, but its body carries on.
  void Strike(int tile, float radius) {
    strike = grid->ExtrudedPosition(tile);
    planet->SelectTarget(strike);
    ASSERT_EQ(planet->targetIndex, tile);
    planet->CalculateTargets(radius, strike);
  }
  // The distance to the first neighbour serves as the unit for radii, so a test can say 2.3 rings
  // instead of a length that depends on the grid's size.
  float Spacing(int tile) const { return glm::distance(grid->Centre(tile), grid->Centre(grid->Neighbours(tile)[0])); }

  // The same search written as a loop over an explicit stack.
  std::vector<int> DepthFirst(int start, float radius) const {
    std::vector<int> order = {start};
    std::set<int> seen = {start};
    // Each entry holds a tile and the index of the next neighbour to try. Coming back to a tile
    // resumes its ring where it stopped, as a recursive call would; pushing a whole ring at once
    // would visit the tiles in another order.
    std::vector<std::pair<int, size_t>> stack = {{start, 0}};
    while (!stack.empty()) {
      // These are references into the vector, and the push_back at the end of the loop can move
      // its storage. They must not be used after that push, which is why next is advanced earlier.
      auto& [tile, next] = stack.back();
      const auto ring = grid->Neighbours(tile);
      if (next == ring.size()) {
        stack.pop_back();
        continue;
      }
      const int candidate = ring[next++];
      // A tile exactly on the radius still counts. One that is too far is not put in seen, so it
      // may be measured again from another neighbour, with the same outcome.
      if (seen.count(candidate) || glm::distance(grid->ExtrudedPosition(candidate), strike) > radius) continue;
      seen.insert(candidate);
      order.push_back(candidate);
      stack.push_back({candidate, 0});
    }
    return order;
  }

  // The test framework constructs a new fixture for each test, so each one starts with its own
  // world. The pointers below lead into it and are set in SetUp.
  Engine world;
  HexGrid* grid = nullptr;
  PlanetMaker* planet = nullptr;
  Vector3 strike{0.0f};
};

TEST_F(StrikeArea, FollowsTheNeighbourOrderDepthFirst) {
  const float spacing = Spacing(300);
  for (int tile : {0, 5, 300, 641}) {
    for (float rings : {1.2f, 2.3f, 3.5f}) {
      Strike(tile, spacing * rings);
      const std::vector<int> targets(planet->targets.begin(), planet->targets.end());
      ASSERT_EQ(targets, DepthFirst(tile, spacing * rings)) << "tile " << tile << ", rings " << rings;
      // More than five tiles also makes the reads of targets[1] and targets[2] below valid.
      ASSERT_GT(targets.size(), 5u);
      ASSERT_EQ(std::set<int>(targets.begin(), targets.end()).size(), targets.size()) << "no tile twice";
      // Depth first, not ring by ring: the second tile found is explored before the struck tile's
      // other neighbours.
      const auto secondRing = grid->Neighbours(targets[1]);
      EXPECT_NE(std::find(secondRing.begin(), secondRing.end(), targets[2]), secondRing.end());
    }
  }
}

TEST_F(StrikeArea, TinyRadiusGivesOnlyTheStruckTile) {
  // Half a spacing is less than the way to a neighbour, while the struck tile lies at distance
  // zero.
  Strike(300, Spacing(300) * 0.5f);
  EXPECT_EQ(planet->targets, std::vector<std::int32_t>{300});
}

TEST_F(StrikeArea, StruckTileComesFirstWhateverItsDistance) {
  // Setting targetIndex directly skips SelectTarget, so the starting tile is fixed whatever the
  // point. The flat tile lies about 0.5 from the centre and the point about 2.5, so the gap is
  // near 2 against a radius of 0.01.
  planet->targetIndex = 300;
  const Vector3 above = grid->ExtrudedPosition(300) * 5.0f;  // far above the tile
  planet->CalculateTargets(0.01f, above);
  EXPECT_EQ(planet->targets, std::vector<std::int32_t>{300});
  // Neighbours refused for their distance are not recorded as checked; only the struck tile is.
  EXPECT_EQ(std::vector<std::int32_t>(planet->checkedIds.begin(), planet->checkedIds.end()),
            std::vector<std::int32_t>{300});
}

TEST_F(StrikeArea, TilesInRangeBehindARingOutOfRangeAreLeftOut) {
  const int struck = 300;
  const float radius = Spacing(struck) * 2.3f;
  Strike(struck, radius);
  const std::set<int> open(planet->targets.begin(), planet->targets.end());
  // Raise the struck tile's first ring out of range: the second ring is still within the radius
  // but no longer joined to the struck tile.
  for (int neighbour : grid->Neighbours(struck)) grid->SetExtrusion(neighbour, 1.0f);
  // Counts tiles found before the raise that are neither the struck tile nor its neighbours.
  // Without them, the last expectation would hold even if the search could jump across the gap.
  int secondRingInRange = 0;
  for (int t : open) {
    const auto ring = grid->Neighbours(struck);
    if (t != struck && std::find(ring.begin(), ring.end(), t) == ring.end()) ++secondRingInRange;
  }
  ASSERT_GT(secondRingInRange, 3) << "the radius must reach the second ring";
  // Uses the strike point and targetIndex from before the raise, so only the heights of the first
  // ring differ between the two searches.
  planet->CalculateTargets(radius, strike);
  EXPECT_EQ(planet->targets, std::vector<std::int32_t>{struck});
}

TEST_F(StrikeArea, AMissedPlanetGivesNoTileAndNoArea) {
  planet->SelectTarget(Vector3(0.0f));  // a ray that missed reports the zero vector
  EXPECT_EQ(planet->targetIndex, -1);
  // Leftover tiles are planted to show that the list is emptied even when no tile is selected. The
  // radius of 10 exceeds the planet's size, so distance cannot be what empties it.
  planet->targets = {1, 2};
  planet->CalculateTargets(10.0f, Vector3(0.0f));
  EXPECT_TRUE(planet->targets.empty());
}

TEST(PlanetMakerSetup, InitializeBuildsAppliesTheMapsAndLocksTheControls) {
  Engine world;
  auto* object = world.CreateObject("Planet");
  auto* grid = object->AddComponent<HexGrid>();
  grid->divisions = 4;
  auto* planet = object->AddComponent<PlanetMaker>();
  // One colour over the whole map makes the sampled value independent of where a tile lies. Only
  // red is set, so an extrusion of 0.6 shows that height comes from red; an average of the three
  // channels would give 0.2.
  auto height = std::make_shared<engine::SphereMap>(8, 4, engine::Color(0.6f, 0.0f, 0.0f, 1.0f));
  auto mask = std::make_shared<engine::SphereMap>(8, 4, engine::Color(1.0f));
  auto colours = std::make_shared<engine::SphereMap>(8, 4, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  planet->heightMap = height;
  planet->waterMask = mask;
  planet->colors = colours;
  // The maps must be assigned before this call, since it applies them to the grid it builds.
  planet->Initialize(MapConfig{});
  EXPECT_EQ(planet->hexa.Get(), grid);
  ASSERT_EQ(grid->TileCount(), 162);
  EXPECT_NEAR(grid->Extrusion(77), 0.6f, 1e-6f);
  EXPECT_EQ(grid->TileColor(77), engine::Color(0.0f, 1.0f, 0.0f, 1.0f)) << "the colour map replaces the ramp";
  EXPECT_FALSE(grid->rotationEnabled());
  EXPECT_FALSE(grid->zoomEnabled());
  EXPECT_FALSE(grid->highlightEnabled());
}

TEST(PlanetMakerSetup, HoveredTilesAreLoggedOnlyWithShowHexIndex) {
  for (bool show : {false, true}) {
    Engine world;
    auto* object = world.CreateObject("Planet");
    auto* grid = object->AddComponent<HexGrid>();
    grid->divisions = 4;
    auto* planet = object->AddComponent<PlanetMaker>();
    engine::LogCapture log;
    engine::Log::SetStderrEnabled(false);
    planet->Initialize(MapConfig{show});
    // Raises the hover event by hand, so no pointer or camera is needed.
    grid->onTileHover.Invoke(42);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(log.Contains("42"), show);
    // The exact count also shows that Initialize itself logs nothing here.
    EXPECT_EQ(log.Lines().size(), show ? 1u : 0u);
  }
}

TEST(PlanetMakerSetup, WithoutAGridOfThatNameNothingBreaks) {
  Engine world;
  world.CreateObject("Planet")->AddComponent<HexGrid>();
  // The grid sits on another object, so the lookup for "Moon" must come up empty rather than take
  // the first grid in the world.
  auto* planet = world.CreateObject("Moon")->AddComponent<PlanetMaker>();
  engine::LogCapture log;
  engine::Log::SetStderrEnabled(false);
  planet->Initialize(MapConfig{});
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(log.Contains("Moon"));
  planet->SelectTarget({0.0f, 0.0f, 0.5f});
  EXPECT_EQ(planet->targetIndex, -1);
  planet->CalculateTargets(1.0f, {0.0f, 0.0f, 0.5f});
  EXPECT_TRUE(planet->targets.empty());
}

// The planet the game plays on.
class GamePlanet : public ::testing::Test {
 protected:
  // Built once for the suite. planet and grid point into world, so they can be used only until
  // TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    world = new Engine();
    auto* object = world->CreateObject("Planet");
    planet = &game::AddPlanet(*object);
    planet->Initialize(MapConfig{});
    grid = planet->hexa.Get();
  }
  static void TearDownTestSuite() {
    delete world;
    world = nullptr;
  }
  static Engine* world;
  static PlanetMaker* planet;
  static HexGrid* grid;
};
Engine* GamePlanet::world = nullptr;
PlanetMaker* GamePlanet::planet = nullptr;
HexGrid* GamePlanet::grid = nullptr;

TEST_F(GamePlanet, HasContinentsAndOceansWithTheBaseOnLand) {
  ASSERT_EQ(grid->TileCount(), 1692);
  EXPECT_FALSE(grid->IsWater(game::kPlanetBaseTile));
  EXPECT_GT(grid->Extrusion(game::kPlanetBaseTile), 0.0f);
  // Land masses: groups of land tiles joined through land.
  std::vector<int> group(static_cast<size_t>(grid->TileCount()), -1);
  std::vector<int> sizes;
  int landTiles = 0;
  for (int t = 0; t < grid->TileCount(); ++t) {
    if (grid->IsWater(t)) {
      EXPECT_EQ(grid->Extrusion(t), 0.0f);
      continue;
    }
    ++landTiles;
    if (group[static_cast<size_t>(t)] >= 0) continue;
    const int id = static_cast<int>(sizes.size());
    sizes.push_back(0);
    std::vector<int> open = {t};
    // A tile is marked when it is pushed, not when it is popped, so no tile enters the list twice
    // and the sizes stay exact. One group is finished before the next begins, so sizes.back() is
    // the current one.
    group[static_cast<size_t>(t)] = id;
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      ++sizes.back();
      for (int n : grid->Neighbours(at)) {
        if (!grid->IsWater(n) && group[static_cast<size_t>(n)] < 0) {
          group[static_cast<size_t>(n)] = id;
          open.push_back(n);
        }
      }
    }
  }
  const double landShare = static_cast<double>(landTiles) / grid->TileCount();
  // Of 1692 tiles, these limits allow 424 to 845 land tiles.
  EXPECT_GT(landShare, 0.25);
  EXPECT_LT(landShare, 0.5);
  const auto large = std::count_if(sizes.begin(), sizes.end(), [](int s) { return s >= 30; });
  EXPECT_GE(large, 2) << "more than one continent";
}

TEST_F(GamePlanet, AFreshRocketStrikeTakesSevenToTwentyTiles) {
  // The sum is 26.
  const float freshRadius = 5.0f * 1.0f + 15.0f + 6.0f;
  const Vector3 centre = grid->transform().position();
  for (int t = 0; t < grid->TileCount(); t += 5) {
    // Aim from high above, as the camera does.
    const Vector3 up = glm::normalize(grid->CentreToWorld(grid->Centre(t)) - centre);
    Vector3 hit;
    // The ray runs from 1000 units out straight towards the planet's centre, so it must meet tile
    // t itself and not a taller neighbour.
    ASSERT_TRUE(grid->RayHit({centre + up * 1000.0f, -up}, hit));
    planet->SelectTarget(hit);
    ASSERT_EQ(planet->targetIndex, t);
    planet->CalculateTargets(freshRadius, hit);
    ASSERT_GE(planet->targets.size(), 7u) << "tile " << t;
    ASSERT_LE(planet->targets.size(), 20u) << "tile " << t;
  }
}

TEST_F(GamePlanet, RangeReachesNearbyTilesFreshAndTheWholeGlobeFullyLoaded) {
  const Vector3 base = grid->ExtrudedPosition(game::kPlanetBaseTile);
  int inFreshRange = 0, inDiameter = 0, inFullRange = 0;
  for (int t = 0; t < grid->TileCount(); ++t) {
    // This is the straight line through the globe, not the way along its surface. The three limits
    // below come to 100, 300 and 325.
    const float d = glm::distance(grid->ExtrudedPosition(t), base);
    if (d < 25.0f * 1.0f + 75.0f) ++inFreshRange;
    if (d < 25.0f * 9.0f + 75.0f) ++inDiameter;
    if (d < 25.0f * 10.0f + 75.0f) ++inFullRange;
  }
  EXPECT_GT(inFreshRange, 100);
  EXPECT_LT(inFreshRange, 300);
  // Whole-number division gives 1607 for 1692 tiles, so at least 1608 must be in range.
  EXPECT_GT(inDiameter, grid->TileCount() * 95 / 100);
  EXPECT_EQ(inFullRange, grid->TileCount());
}

TEST(PlanetTexturesTest, TheSameSettingsGiveTheSameMaps) {
  game::PlanetTextureSettings settings;
  settings.width = 64;
  settings.height = 32;
  const auto a = game::PlanetTextures::Generate(settings);
  const auto b = game::PlanetTextures::Generate(settings);
  EXPECT_EQ(a.heightMap.pixels(), b.heightMap.pixels());
  EXPECT_EQ(a.colors.pixels(), b.colors.pixels());
  settings.seed += 1;
  EXPECT_NE(game::PlanetTextures::Generate(settings).waterMask.pixels(), a.waterMask.pixels());
  settings.seed -= 1;
  // Another seed was used in between, so this equality does not rest on two identical calls in a
  // row.
  EXPECT_EQ(game::PlanetTextures::Generate(settings).colors.pixels(), a.colors.pixels());
}

// The last maps are kept for the same settings: every setting must make new ones when it changes.
TEST(PlanetTexturesTest, EachSettingChangesTheMaps) {
  game::PlanetTextureSettings base;
  base.width = 64;
  base.height = 32;
  base.homeDirection = {0.0f, 0.0f, 1.0f};
  const auto first = game::PlanetTextures::Generate(base);
  struct Case {
    const char* what;
    std::function<void(game::PlanetTextureSettings&)> change;
  };
  const Case cases[] = {
      {"seed", [](auto& s) { s.seed += 7; }},
      {"width", [](auto& s) { s.width = 48; }},
      {"height", [](auto& s) { s.height = 24; }},
      {"land", [](auto& s) { s.landFraction = 0.6f; }},
      {"home", [](auto& s) { s.homeDirection = {1.0f, 0.0f, 0.0f}; }},
      {"home radius", [](auto& s) { s.homeRadiusDegrees = 40.0f; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh copy of base, so exactly one setting differs.
    game::PlanetTextureSettings changed = base;
    c.change(changed);
    EXPECT_NE(game::PlanetTextures::Generate(changed).colors.pixels(), first.colors.pixels()) << c.what;
    // Going back to base after each change shows that the changed maps are not handed out for the
    // old settings.
    EXPECT_EQ(game::PlanetTextures::Generate(base).colors.pixels(), first.colors.pixels()) << c.what;
  }
}

}  // namespace
