/*
 * Checks a planet of tiles from its data up to its handling by touch. The first tests write
 * heights, colours and maps and watch which change events fire; the next convert between tiles,
 * world points and rays; the last group injects pointers and runs frames to see the planet turn,
 * zoom, hover and fly. MakeGrid and MakeCamera set up the scene, and the pointer fixture adds an
 * input module and counts events. Injected pointer changes are followed by a frame before their
 * effect is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/input/Input.hpp"
#include "tests/support/TestSupport.hpp"

using engine::Camera;
using engine::Color;
using engine::Engine;
using engine::HexGrid;
using engine::Quaternion;
using engine::Ray;
using engine::SphereMap;
using engine::Vector2;
using engine::Vector3;
namespace m = engine::math;

namespace {

// The unscaled sphere has radius 0.5, so the scale is the planet's diameter in world units: the
// default 4 gives radius 2. The number of divisions is set before Build so that the tiles are laid
// out for it.
HexGrid* MakeGrid(Engine& world, int divisions = 6, const Vector3& position = Vector3(0.0f),
                  const Quaternion& rotation = m::Identity(), float scale = 4.0f) {
  auto* object = world.CreateObject("Planet");
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  object->transform().SetLocalScale(Vector3(scale));
  auto* grid = object->AddComponent<HexGrid>();
  grid->divisions = divisions;
  grid->Build();
  return grid;
}

// Looks from the given position at the world origin, where the default grid sits. The position
// must not be the origin itself, as the view direction would then have no length. The camera is
// made the main one because calls such as FlyTo name no camera.
Camera* MakeCamera(Engine& world, const Vector3& position = {0.0f, 0.0f, -10.0f}) {
  auto* object = world.CreateObject("Camera");
  object->transform().SetPosition(position);
  object->transform().SetRotation(m::LookRotation(-position));
  auto* camera = object->AddComponent<Camera>();
  camera->MakeMain();
  return camera;
}

// Claims every pointer for the UI during the input stage, as a button under the finger would.
class ClaimEverything : public engine::EngineModule {
 public:
  bool RunsAt(engine::FrameStage stage) const override { return stage == engine::FrameStage::Input; }
  void OnStage(engine::FrameStage, Engine& world) override {
    // The result is dereferenced unchecked, so an Input module must be in the world before this
    // module runs a frame.
    auto& input = *world.Get<engine::Input>();
    for (const auto& pointer : input.pointers()) input.ClaimPointer(pointer.id);
  }
};

// Unit vector from the planet's middle to the tile's unraised centre. It follows the planet's
// rotation but not its scale or the tile's height, so it can be compared directly with other
// directions.
Vector3 WorldDirection(const HexGrid& grid, int tile) {
  return glm::normalize(grid.CentreToWorld(grid.Centre(tile)) - grid.transform().position());
}

}  // namespace

TEST(HexGridTiles, ExtrusionWritesClampAndNotifyOnlyRealChanges) {
  Engine world;
  HexGrid* grid = MakeGrid(world);
  std::vector<int> changed;
  grid->onTileChanged.Add([&](int tile) { changed.push_back(tile); });
  struct Case {
    float write;
    float expected;
    bool notifies;
  };
  // The cases run in order on one tile, and each starts from the value the last one left. Infinity
  // clamps to 1, which the tile already holds after 1.7, so nothing is announced; NaN leaves the
  // old value in place.
  const Case cases[] = {{0.3f, 0.3f, true}, {0.3f, 0.3f, false}, {-0.5f, 0.0f, true}, {1.7f, 1.0f, true},
                        {INFINITY, 1.0f, false}, {NAN, 1.0f, false}, {0.0f, 0.0f, true}};
  for (const Case& c : cases) {
    changed.clear();
    grid->SetExtrusion(17, c.write);
    EXPECT_FLOAT_EQ(grid->Extrusion(17), c.expected) << "write " << c.write;
    EXPECT_EQ(changed, c.notifies ? std::vector<int>{17} : std::vector<int>{}) << "write " << c.write;
  }
  changed.clear();
  // Just below the range, just past it and far beyond it: writes are ignored without an event, and
  // reads answer 0, false or an empty ring.
  for (int bad : {-1, grid->TileCount(), 1 << 30}) {
    grid->SetExtrusion(bad, 0.5f);
    grid->SetTileColor(bad, Color(1.0f));
    EXPECT_EQ(grid->Extrusion(bad), 0.0f);
    EXPECT_FALSE(grid->IsWater(bad));
    EXPECT_TRUE(grid->Neighbours(bad).empty());
  }
  EXPECT_TRUE(changed.empty());
}

TEST(HexGridTiles, ColouringIsPermanentAndNamesEachTile) {
  Engine world;
  HexGrid* grid = MakeGrid(world);
  std::vector<int> changed;
  grid->onTileChanged.Add([&](int tile) { changed.push_back(tile); });
  const Color red(1.0f, 0.0f, 0.0f, 1.0f);
  const std::vector<int> tiles = {3, 40, 41};
  grid->SetTileColors(tiles, red);
  // One event for each tile, in the order of the list passed in.
  EXPECT_EQ(changed, tiles);
  for (int t : tiles) EXPECT_EQ(grid->TileColor(t), red);
  EXPECT_EQ(grid->TileColor(4), grid->defaultColor);
  grid->SetExtrusion(3, 1.0f);
  EXPECT_EQ(grid->TileColor(3), red) << "raising a tile keeps its colour";
}

TEST(HexGridTiles, WaterMaskThresholdAndHeights) {
  struct Case {
    int alpha;
    bool water;
  };
  // The boundary lies between 15 and 16 of 255: alpha 15 is still water, 16 is land. Each case
  // gets a new world, so no tile keeps state from the last one.
  for (const Case c : {Case{0, true}, Case{15, true}, Case{16, false}, Case{255, false}}) {
    Engine world;
    HexGrid* grid = MakeGrid(world, 3);
    // An old height that the map must replace, with 0 on water and 0.6 on land.
    grid->SetExtrusion(5, 0.9f);
    // Both maps have a single colour, so the result does not depend on where a tile samples them.
    // Height is read from red, water from the mask's alpha.
    const SphereMap height(8, 4, Color(0.6f, 0.0f, 0.0f, 1.0f));
    const SphereMap mask(8, 4, Color(0.0f, 0.0f, 0.0f, static_cast<float>(c.alpha) / 255.0f));
    int bulk = 0;
    grid->onTilesChanged.Add([&] { ++bulk; });
    grid->ApplyHeightMap(height, mask, true);
    // Applying a map raises one event for the whole grid, so a listener can rebuild once.
    EXPECT_EQ(bulk, 1);
    for (int t = 0; t < grid->TileCount(); ++t) {
      ASSERT_EQ(grid->IsWater(t), c.water) << "alpha " << c.alpha;
      ASSERT_NEAR(grid->Extrusion(t), c.water ? 0.0f : 0.6f, 1e-6f);
      ASSERT_EQ(grid->TileColor(t), c.water ? grid->waterColor : m::LerpColor(grid->lowLandColor, grid->highLandColor, 0.6f));
    }
  }
}

TEST(HexGridTiles, TexturesAreSampledByLongitudeAndLatitude) {
  Engine world;
  HexGrid* grid = MakeGrid(world, 8);
  // Height: 1 in the northern half, 0.2 in the southern. Colours: red west of the 0 meridian (x < 0),
  // blue east of it. Water: nowhere.
  SphereMap height(64, 32), mask(64, 32, Color(1.0f)), colors(64, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Row 0 is at the south pole, so the upper half of the rows is the north.
      height.SetPixel(x, y, Color(y >= 16 ? 1.0f : 0.2f, 0.0f, 0.0f, 1.0f));
      // u = 0.5 is longitude 0 (+z); u < 0.5 is x < 0.
      colors.SetPixel(x, y, x < 32 ? Color(1.0f, 0.0f, 0.0f, 1.0f) : Color(0.0f, 0.0f, 1.0f, 1.0f));
    }
  }
  grid->ApplyHeightMap(height, mask, false);
  grid->ApplyColors(colors);
  int checked = 0;
  for (int t = 0; t < grid->TileCount(); ++t) {
    const Vector3 c = glm::normalize(grid->Centre(t));
    // Tiles within about 6 degrees of the equator are left out. A row covers 180 / 32 = 5.6
    // degrees, so near the step a tile may fall on either side.
    if (std::fabs(c.y) > 0.1f) {
      ASSERT_FLOAT_EQ(grid->Extrusion(t), c.y > 0.0f ? 1.0f : 0.2f) << "tile " << t;
    }
    // Away from the seam at the back (−z) and the meridian.
    if (std::fabs(c.x) > 0.15f && c.z > -0.5f && std::fabs(c.y) < 0.9f) {
      ASSERT_EQ(grid->TileColor(t), c.x < 0.0f ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1)) << "tile " << t;
      ++checked;
    }
  }
  // Guards the filter above: if it let through too few tiles, the colour check would prove little.
  EXPECT_GT(checked, 100);
}

TEST(HexGridWorld, TileAtFindsEveryTileOfAPlacedPlanet) {
  Engine world;
  HexGrid* grid = MakeGrid(world, 13, {5.0f, -3.0f, 20.0f}, m::Euler(30.0f, 70.0f, -10.0f), 300.0f);
  for (int t = 0; t < grid->TileCount(); ++t) {
    // Heights cycle through 0, 0.25, 0.5, 0.75 and 1, so the lookup has to find the tile whatever
    // its height, under a shifted, turned and scaled transform.
    grid->SetExtrusion(t, static_cast<float>(t % 5) / 4.0f);
    ASSERT_EQ(grid->TileAt(grid->ExtrudedPosition(t)), t);
  }
  EXPECT_EQ(grid->TileAt({5.0f, -3.0f, 20.0f}), -1) << "the centre is under no tile";
  // A raised centre lies extrusion × height above the unraised one, along the radius.
  grid->SetExtrusion(100, 1.0f);
  const Vector3 low = grid->CentreToWorld(grid->Centre(100));
  const Vector3 high = grid->ExtrudedPosition(100);
  // extrusionHeight is in the grid's local units, hence the factor 300 for the world distance. The
  // unraised centre lies at 0.5 × 300 = 150.
  EXPECT_NEAR(glm::distance(low, high), grid->extrusionHeight * 300.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(low, grid->transform().position()), 150.0f, 1e-3f);
}

TEST(HexGridWorld, RayHitsTheTopOfTheTileOrReportsAMiss) {
  Engine world;
  const Vector3 centre(1.0f, 2.0f, 3.0f);
  HexGrid* grid = MakeGrid(world, 10, centre, m::Euler(0.0f, 45.0f, 0.0f), 4.0f);  // radius 2
  const int tile = 321;
  grid->SetExtrusion(tile, 0.5f);
  const Vector3 direction = WorldDirection(*grid, tile);
  struct Case {
    const char* name;
    Ray ray;
    bool hits;
    Vector3 expected;
  };
  // SurfaceRadius is local and includes the tile's extrusion, so it is read after SetExtrusion and
  // multiplied by the scale to give world units.
  const float top = 4.0f * grid->SurfaceRadius(tile);
  const Case cases[] = {
      {"straight down onto a raised tile", {centre + direction * 50.0f, -direction}, true, centre + direction * top},
      {"from inside, out through the surface", {centre, direction}, true, centre + direction * top},
      {"pointing away", {centre + direction * 50.0f, direction}, false, Vector3(0.0f)},
      {"passing beside", {centre + Vector3(0.0f, 2.5f, -50.0f), m::Forward()}, false, Vector3(0.0f)},
  };
  for (const Case& c : cases) {
    // Filled with a value no case expects, so a miss passes only if RayHit itself writes zero.
    Vector3 hit(7.0f);
    EXPECT_EQ(grid->RayHit(c.ray, hit), c.hits) << c.name;
    EXPECT_LT(glm::distance(hit, c.expected), 1e-3f) << c.name;
  }
  // A slanted ray lands on the visible surface: the top of the tile it meets.
  Vector3 hit;
  ASSERT_TRUE(grid->RayHit({centre + Vector3(0.5f, 0.3f, -40.0f), m::Forward()}, hit));
  // The tile met is not known beforehand. It is looked up from the hit, and the hit must then lie
  // at that tile's own height.
  const int landed = grid->TileAt(hit);
  EXPECT_NEAR(glm::distance(hit, centre), 4.0f * grid->SurfaceRadius(landed), 1e-3f);
}

TEST(HexGridMotion, FlyTurnsTheTileToTheCameraOverGameTime) {
  Engine world;
  HexGrid* grid = MakeGrid(world, 8);
  Camera* camera = MakeCamera(world, {3.0f, 4.0f, -12.0f});
  // The planet is at the origin, so the camera's position is also the direction from the planet to
  // the camera.
  const Vector3 toCamera = glm::normalize(camera->transform().position());
  const int tile = 200;
  grid->FlyTo(tile, 1.0f);
  // Half of the one-second flight. The tile must still be more than a degree away, which rules out
  // a jump at the start; 31 more frames bring the total to 61, just past the end.
  testing_support::Step(world, 30);
  EXPECT_TRUE(grid->IsFlying());
  const float halfway = m::Angle(WorldDirection(*grid, tile), toCamera);
  EXPECT_GT(halfway, 1.0f);
  testing_support::Step(world, 31);
  EXPECT_FALSE(grid->IsFlying());
  EXPECT_LT(m::Angle(WorldDirection(*grid, tile), toCamera), 0.05f);
  EXPECT_EQ(grid->TileUnderScreenPoint(*camera, {540.0f, 960.0f}), tile) << "the tile is in the middle of the screen";

  const Quaternion settled = grid->transform().rotation();
  for (int bad : {-1, -100, grid->TileCount(), grid->TileCount() + 5}) {
    grid->FlyTo(bad, 1.0f);
    // 70 frames outlast the one second asked for, so a flight begun for a bad index would have
    // shown in the rotation, which is compared exactly.
    testing_support::Step(world, 70);
    EXPECT_FALSE(grid->IsFlying());
    EXPECT_EQ(grid->transform().rotation(), settled) << "index " << bad;
  }
  // With no duration the turn is complete on return, without a frame.
  grid->FlyTo(7, 0.0f);
  EXPECT_LT(m::Angle(WorldDirection(*grid, 7), toCamera), 0.05f) << "no time: at once";
}

TEST(HexGridMotion, DragTurnMovesTheFacingSurfaceWithTheFinger) {
  Engine world;
  HexGrid* grid = MakeGrid(world, 8);
  Camera* camera = MakeCamera(world, {0.0f, 6.0f, -10.0f});
  // The surface point nearest the camera, at the planet's radius of 2.
  const Vector3 front = glm::normalize(camera->transform().position()) * 2.0f;
  const Vector2 before(camera->WorldToScreenPoint(front));
  for (const Vector2 delta : {Vector2(40.0f, 0.0f), Vector2(-40.0f, 0.0f), Vector2(0.0f, 40.0f), Vector2(0.0f, -40.0f)}) {
    // The turn is applied to a world-space point from the left, as a rotation about the planet's
    // middle at the origin.
    const Quaternion turn = HexGrid::DragTurn(delta, camera->transform().rotation(), 0.2f);
    const Vector2 after(camera->WorldToScreenPoint(turn * front));
    const Vector2 moved = after - before;
    EXPECT_GT(glm::dot(moved, delta), 0.0f) << delta.x << "," << delta.y;
    // The cross product is the product of both lengths and the sine of the angle between them, so
    // 0.05 allows about 3 degrees off the drag's line. It is blind to direction, which the dot
    // product above covers.
    EXPECT_LT(std::fabs(moved.x * delta.y - moved.y * delta.x), 0.05f * glm::length(moved) * glm::length(delta))
        << "moves along the drag";
  }
  (void)grid;
}

// Scene for the touch tests: a planet at the origin, a main camera 10 units in front of it and an
// input module fed by hand. The listeners count drag ends and record hovered tiles in order.
class HexGridPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    input = &world.Add<engine::Input>();
    grid = MakeGrid(world, 8);
    camera = MakeCamera(world);
    grid->onDragEnd.Add([this] { ++dragEnds; });
    grid->onTileHover.Add([this](int tile) { hovers.push_back(tile); });
    // One frame passes before a test injects its first pointer.
    testing_support::Step(world, 1);
  }
  // A whole one-finger stroke in three frames, so that press, move and lift are seen separately.
  // Equal points make it a tap.
  void Drag(const Vector2& from, const Vector2& to) {
    input->InjectPointerDown(1, from);
    world.Frame(testing_support::kFrame);
    input->InjectPointerMove(1, to);
    world.Frame(testing_support::kFrame);
    input->InjectPointerUp(1, to);
    world.Frame(testing_support::kFrame);
  }
  // The point of the surface under a screen point, in the grid's local space.
  Vector3 SurfaceUnder(const Vector2& screenPoint) const {
    Vector3 hit;
    EXPECT_TRUE(grid->RayHit(camera->ScreenPointToRay(screenPoint), hit));
    // Kept in local space, the point stays attached to the planet while it turns. OnScreen takes
    // it back through the transform of that moment, so the pair tells where a grabbed point has
    // gone.
    return grid->transform().InverseTransformPoint(hit);
  }
  Vector2 OnScreen(const Vector3& local) const {
    return Vector2(camera->WorldToScreenPoint(grid->transform().TransformPoint(local)));
  }
  Engine world;
  engine::Input* input = nullptr;
  HexGrid* grid = nullptr;
  Camera* camera = nullptr;
  int dragEnds = 0;
  std::vector<int> hovers;
};

TEST_F(HexGridPointer, DragTurnsThePlanetAndEndsWithOneEvent) {
  const Quaternion start = grid->transform().rotation();
  Drag({500.0f, 900.0f}, {600.0f, 900.0f});
  // The exact angle is left open here; the tests below pin the turn down to the pixel.
  EXPECT_GT(m::Angle(grid->transform().rotation(), start), 1.0f);
  EXPECT_EQ(dragEnds, 1);
}

// The planet's outline is a circle of about 338 px around the middle of the screen (540, 960).
TEST_F(HexGridPointer, ThePointUnderTheFingerStaysUnderItAllAlongTheDrag) {
  struct Stroke {
    const char* what;
    Vector2 from, to;
    int moves;
  };
  // The strokes stay inside the outline, so the grabbed point can be under the finger at each
  // step. The third, near the edge, starts 290 px from the middle.
  const Stroke strokes[] = {
      {"a slow aiming correction, a pixel a frame", {540.0f, 960.0f}, {552.0f, 955.0f}, 12},
      {"a long swipe across the middle", {420.0f, 880.0f}, {660.0f, 1040.0f}, 6},
      {"one big jump in a single frame", {600.0f, 900.0f}, {480.0f, 1010.0f}, 1},
      {"near the outline, along it", {540.0f, 1250.0f}, {720.0f, 1180.0f}, 10},
  };
  for (const Stroke& stroke : strokes) {
    // Taken before the press, while the planet is still where the finger meets it.
    const Vector3 grabbed = SurfaceUnder(stroke.from);
    input->InjectPointerDown(1, stroke.from);
    world.Frame(testing_support::kFrame);
    for (int i = 1; i <= stroke.moves; ++i) {
      // Equal steps along the line. The long swipe goes from (420, 880) by 40 px across and about
      // 26.7 px down, so move 1 is at (460, 906.7).
      const Vector2 finger = stroke.from + (stroke.to - stroke.from) * (static_cast<float>(i) / stroke.moves);
      input->InjectPointerMove(1, finger);
      world.Frame(testing_support::kFrame);
      // Checked at each move, so neither lag nor slow drift can pass. In the slow stroke the
      // finger is already 1.08 px away after move 1, so a dead zone before turning would fail too.
      EXPECT_LT(glm::distance(OnScreen(grabbed), finger), 0.5f) << stroke.what << ", move " << i;
    }
    input->InjectPointerUp(1, stroke.to);
    world.Frame(testing_support::kFrame);
    // The lift itself must not turn the planet any further.
    EXPECT_LT(glm::distance(OnScreen(grabbed), stroke.to), 0.5f) << stroke.what << ", lifted";
  }
  EXPECT_EQ(dragEnds, 4);
}

TEST_F(HexGridPointer, AFingerLeavingThePlanetDragsItsOutlineAlong) {
  const Vector2 middle(540.0f, 960.0f);
  const Vector3 grabbed = SurfaceUnder({540.0f, 1000.0f});
  input->InjectPointerDown(1, {540.0f, 1000.0f});
  world.Frame(testing_support::kFrame);
  // Steps of 100 px from 140 px off the middle to 740 px. The finger crosses the outline between y
  // = 1200 and 1300, and the drag has to carry on beyond it.
  for (float y = 1100.0f; y <= 1700.0f; y += 100.0f) {
    input->InjectPointerMove(1, {540.0f, y});
    world.Frame(testing_support::kFrame);
  }
  // Far beyond the outline the grabbed point sits at the outline, on the finger's side.
  float outline = 0.0f;
  // Walks outward from the middle one pixel at a time until the ray misses, which leaves the last
  // offset that still hits.
  Vector3 hit;
  while (grid->RayHit(camera->ScreenPointToRay(middle + Vector2(0.0f, outline + 1.0f)), hit)) outline += 1.0f;
  ASSERT_GT(outline, 300.0f);
  const Vector2 at = OnScreen(grabbed);
  EXPECT_NEAR(at.x, middle.x, 0.5f);
  // The grabbed point must be in the outer tenth of the way to the outline, and no more than a
  // pixel beyond it.
  EXPECT_GT(at.y, middle.y + 0.9f * outline);
  EXPECT_LT(at.y, middle.y + outline + 1.0f);
  input->InjectPointerUp(1, {540.0f, 1700.0f});
  world.Frame(testing_support::kFrame);
  // A lift far off the planet still ends the drag that began on it.
  EXPECT_EQ(dragEnds, 1);
}

TEST_F(HexGridPointer, TwoFingersNeverTurnThePlanetAndTheFingerLeftDownCarriesOnWithoutAJump) {
  // A thumb turns the planet, a second finger joins and both spread as in a pinch.
  input->InjectPointerDown(1, {500.0f, 900.0f});
  world.Frame(testing_support::kFrame);
  input->InjectPointerMove(1, {520.0f, 900.0f});
  world.Frame(testing_support::kFrame);
  input->InjectPointerDown(2, {620.0f, 1000.0f});
  world.Frame(testing_support::kFrame);
  // Read after the second finger's first frame, so the turn the thumb already made is part of the
  // reference.
  const Quaternion pinchStart = grid->transform().rotation();
  for (int i = 1; i <= 5; ++i) {
    // Both fingers move apart evenly; after five steps they are at (445, 850) and (695, 1050),
    // where the rest of the test picks them up.
    input->InjectPointerMove(1, {520.0f - 15.0f * i, 900.0f - 10.0f * i});
    input->InjectPointerMove(2, {620.0f + 15.0f * i, 1000.0f + 10.0f * i});
    world.Frame(testing_support::kFrame);
  }
  EXPECT_EQ(grid->transform().rotation(), pinchStart) << "a pinch does not spin the planet";
  EXPECT_EQ(grid->transform().localScale(), Vector3(4.0f)) << "zoom is off";

  // The second finger lifts; the thumb, still down, turns the planet from where it is now.
  input->InjectPointerUp(2, {695.0f, 1050.0f});
  world.Frame(testing_support::kFrame);
  EXPECT_EQ(grid->transform().rotation(), pinchStart) << "lifting a finger is no turn";
  const Vector2 thumb(445.0f, 850.0f);
  // The surface is grabbed anew at the thumb's present place. Were the old grab kept, the planet
  // would jump by the 75 px the thumb travelled during the pinch.
  const Vector3 grabbed = SurfaceUnder(thumb);
  for (int i = 1; i <= 4; ++i) {
    input->InjectPointerMove(1, thumb + Vector2(10.0f * i, 0.0f));
    world.Frame(testing_support::kFrame);
  }
  EXPECT_LT(glm::distance(OnScreen(grabbed), thumb + Vector2(40.0f, 0.0f)), 0.5f);
  // Neither the pinch nor the lifted second finger counts as an end while the thumb is down.
  EXPECT_EQ(dragEnds, 0) << "the touch goes on";
  input->InjectPointerUp(1, thumb + Vector2(40.0f, 0.0f));
  world.Frame(testing_support::kFrame);
  EXPECT_EQ(dragEnds, 1) << "one touch, one drag end";
}

TEST_F(HexGridPointer, TapsTurnedOffRotationAndUiPointersDoNotTurnOrEndADrag) {
  const Quaternion start = grid->transform().rotation();
  // Same start and end point: pressed and lifted without moving.
  Drag({500.0f, 900.0f}, {500.0f, 900.0f});
  EXPECT_EQ(dragEnds, 0) << "a tap is not a drag";
  grid->SetRotationEnabled(false);
  Drag({500.0f, 900.0f}, {650.0f, 900.0f});
  EXPECT_EQ(dragEnds, 0);
  EXPECT_EQ(grid->transform().rotation(), start);
  grid->SetRotationEnabled(true);
  // The module stays in the world and claims pointers from here on, so this part comes last.
  // Rotation is on again, so only the claim can hold the planet still.
  world.Add<ClaimEverything>();
  Drag({500.0f, 900.0f}, {650.0f, 900.0f});
  EXPECT_EQ(dragEnds, 0);
  EXPECT_EQ(grid->transform().rotation(), start);
}

TEST_F(HexGridPointer, DragStopsAFly) {
  // The flight would take 120 frames and only 13 pass in this test, so it can have stopped only
  // because of the drag.
  grid->FlyTo(150, 2.0f);
  testing_support::Step(world, 10);
  Drag({500.0f, 900.0f}, {560.0f, 900.0f});
  EXPECT_FALSE(grid->IsFlying());
  EXPECT_EQ(dragEnds, 1);
}

TEST_F(HexGridPointer, HoverNamesEachNewTileUnderTheFingerAndHighlightsOnlyWhenAsked) {
  std::vector<int> redraws;
  grid->onTileChanged.Add([&](int tile) { redraws.push_back(tile); });
  // With rotation off the planet stays put under the moving finger, so the tiles looked up
  // beforehand remain the right answers.
  grid->SetRotationEnabled(false);
  const Vector2 middle(540.0f, 960.0f);
  const int underMiddle = grid->TileUnderScreenPoint(*camera, middle);
  ASSERT_GE(underMiddle, 0);
  input->InjectPointerDown(1, middle);
  testing_support::Step(world, 3);
  EXPECT_EQ(hovers, std::vector<int>{underMiddle}) << "once per tile, not once per frame";
  EXPECT_EQ(grid->highlightedTile(), -1);
  EXPECT_TRUE(redraws.empty());

  grid->SetHighlightEnabled(true);
  // Switching the highlight on marks the tile under the resting finger at once, without waiting
  // for a frame or a move.
  EXPECT_EQ(grid->highlightedTile(), underMiddle);
  const Vector2 offCentre(700.0f, 960.0f);
  const int underOff = grid->TileUnderScreenPoint(*camera, offCentre);
  // The two points must lie on different tiles, or the move would name no new one.
  ASSERT_NE(underOff, underMiddle);
  input->InjectPointerMove(1, offCentre);
  world.Frame(testing_support::kFrame);
  EXPECT_EQ(hovers, (std::vector<int>{underMiddle, underOff}));
  // The first entry comes from switching the highlight on, the second from the old tile losing it
  // and the third from the new tile gaining it.
  EXPECT_EQ(redraws, (std::vector<int>{underMiddle, underMiddle, underOff}));
  input->InjectPointerUp(1, offCentre);
  testing_support::Step(world, 2);
  // Lifting the finger clears the highlight, as nothing is under it any more.
  EXPECT_EQ(grid->highlightedTile(), -1);
}

TEST_F(HexGridPointer, PinchZoomsOnlyWhenZoomIsOnAndStaysWithinLimits) {
  // Two fingers start 200 px apart around the middle and end at 200 × spread, so the spread is the
  // zoom factor. The frame between press and move lets the starting distance be seen before it
  // changes.
  auto pinch = [&](float spread) {
    input->InjectPointerDown(1, {540.0f - 100.0f, 960.0f});
    input->InjectPointerDown(2, {540.0f + 100.0f, 960.0f});
    world.Frame(testing_support::kFrame);
    input->InjectPointerMove(1, {540.0f - 100.0f * spread, 960.0f});
    input->InjectPointerMove(2, {540.0f + 100.0f * spread, 960.0f});
    world.Frame(testing_support::kFrame);
    input->InjectPointerUp(1, {540.0f - 100.0f * spread, 960.0f});
    input->InjectPointerUp(2, {540.0f + 100.0f * spread, 960.0f});
    world.Frame(testing_support::kFrame);
  };
  const Quaternion start = grid->transform().rotation();
  pinch(1.5f);
  EXPECT_EQ(grid->transform().localScale(), Vector3(4.0f)) << "zoom is off";
  grid->SetZoomEnabled(true);
  pinch(1.5f);
  // 4 × 1.5 = 6. The next pinch would give 6 × 3 = 18 and is held at 8, a limit counted from the
  // first scale of 4 and not from the current one.
  EXPECT_NEAR(grid->transform().localScale().x, 6.0f, 1e-3f);
  EXPECT_EQ(grid->transform().rotation(), start) << "pinches never turn the planet";
  // Both fingers press in the same frame, so no one-finger drag ever begins and none ends.
  EXPECT_EQ(dragEnds, 0);
  pinch(3.0f);
  EXPECT_NEAR(grid->transform().localScale().x, 8.0f, 1e-3f) << "at most twice the first scale";
}

TEST(HexGridScene, FindAnswersTheGridOnTheNamedObject) {
  Engine world;
  world.CreateObject("Planet");  // same name, no grid
  HexGrid* grid = MakeGrid(world);
  // The first object of that name has no grid, so the search must go on past it; a name that no
  // object has gives null.
  EXPECT_EQ(HexGrid::Find(world, "Planet"), grid);
  EXPECT_EQ(HexGrid::Find(world, "Moon"), nullptr);
}
