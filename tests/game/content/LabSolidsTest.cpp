// The worker, steered by a thumb on the screen, walks around what stands in the lab: held against
// a building, the silo, a fence or any side of the yard's edge he stays outside it (and slides
// along it when pushed at a slant), while lots, mats and the launch pad stay walkable.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/FloatingJoystick.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Sideways.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/content/Scenes.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "tests/game/content/BuiltLabSave.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// Time here is counted in frames of this length: the 30 opening frames are 0.6 seconds, and a hold
// of 2 seconds is about 100 frames, each of them checked.
constexpr float kDt = 0.02f;
constexpr int kThumb = 2;
const char* const kLab = "Laboratory 1";

class LabSolids : public ::testing::Test {
 protected:
  // The order matters. The save with every lot bought goes into the store before the scene is
  // loaded, so the lab opens with its buildings standing. The layout is copied and the save
  // written while the data is still held here, because the engine takes it over afterwards.
  LabSolids() {
    auto& store = engine.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
    auto data = std::make_unique<game::content::DesignerData>();
    std::string error;
    EXPECT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
    layout = *data->LayoutFor(kLab);
    testing_support::SaveEveryLotBought(store, data->config, layout);
    engine.Set<game::content::DesignerData>(std::move(data));
    input = &engine.Add<engine::Input>();
    game::content::RegisterScenes(engine);
    EXPECT_TRUE(engine.LoadSceneNow(kLab));
    for (int i = 0; i < 30; ++i) engine.Frame(kDt);  // every building grown in
    for (const auto& object : engine.activeScene().objects()) {
      if (auto* found = object->GetComponent<game::Game>()) lab = found;
      if (auto* found = object->GetComponent<engine::FloatingJoystick>()) joystick = found;
    }
    // The worker stays null if the scene gave no lab, so each test asserts it before using it.
    if (lab) worker = lab->character.Get();
  }

  // Stands the worker at a point, then holds the thumb pushed in a direction (screen right, screen
  // up) for some seconds; every frame the worker's body must be clear of every solid.
  Vector3 Hold(const Vector3& from, const Vector2& direction, float seconds) {
    // The worker is put there directly and not walked, so a start point has to be clear of solids
    // itself, or the first checked frame fails.
    worker->transform().SetPosition(from);
    const Vector2 centre(270.0f, 700.0f);
    input->InjectPointerDown(kThumb, centre);
    // The press gets a frame of its own, so that the move after it is a drag away from the centre.
    engine.Frame(kDt);
    // The pushes used here are at least 1 long, which puts the thumb at least one and a half radii
    // out. A slant of (0.5, 1) is about 1.12 long and lands about 1.7 radii out.
    const Vector2 pushed = centre + direction * joystick->radius() * 1.5f;  // pointer y grows upwards
    input->InjectPointerMove(kThumb, pushed);
    for (int frame = 0; frame * kDt < seconds; ++frame) {
      engine.Frame(kDt);
      ExpectClearOfSolids(frame);
    }
    // The same thumb is used for every hold, so it is lifted and given a frame before the next one
    // presses again.
    input->InjectPointerUp(kThumb, pushed);
    engine.Frame(kDt);
    return worker->transform().position();
  }

  // A failed ASSERT leaves only this function: Hold keeps stepping to its end, and the calling
  // test has to ask for the fatal failure itself.
  void ExpectClearOfSolids(int frame) {
    std::vector<engine::WorldShape> solids;
    engine::PhysicsWorld::Of(engine).SolidShapes(worker->blockingLayers, solids);
    const Vector3 body = worker->transform().position() + Vector3(0.0f, worker->bodyHeight, 0.0f);
    for (const engine::WorldShape& solid : solids) {
      // The radius is a centimetre short, so a worker resting right against a wall counts as
      // clear. An exit of zero means that nothing has to push him out.
      const Vector3 exit = engine::SidewaysExit(solid, body, worker->bodyRadius - 0.01f);
      ASSERT_EQ(exit, Vector3(0.0f)) << "frame " << frame << ": the worker at " << body.x << ", " << body.z
                                     << " is inside a solid around " << solid.center.x << ", " << solid.center.z;
    }
  }

  // The engine owns the scene, so the plain pointers below are valid only while it lives and this
  // scene stays loaded.
  engine::Engine engine;
  engine::LogCapture quiet;
  game::LabLayout layout;
  engine::Input* input = nullptr;
  game::Game* lab = nullptr;
  game::Character* worker = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
};

TEST_F(LabSolids, HeldAgainstABuildingTheSiloAFenceOrTheYardsEdgeTheWorkerStaysOutsideAndSlides) {
  ASSERT_NE(worker, nullptr);
  // With no blocking layers there would be no solids to compare with, and the check on each frame
  // would prove nothing.
  ASSERT_NE(worker->blockingLayers, 0u);
  const Vector3 yard = layout.yardCentre;
  // The yard's size is flat: its y is the depth along the world's z.
  const float halfX = layout.yardSize.x * 0.5f, halfZ = layout.yardSize.y * 0.5f;
  game::ProducePlace* pump = nullptr;
  ASSERT_TRUE(lab->factory()->TryGePlaceById("OilFactory1", pump));
  const Vector3 pumpAt = pump->transform().position();
  const Vector3 silo = lab->factory()->RocketConstructor()->transform().position();

  struct Case {
    const char* name;
    Vector3 from;
    Vector2 push;                                   // on the screen
    float seconds;
    std::function<bool(const Vector3&)> held;       // where the worker must still be
    // Left empty for a straight push, where only staying outside counts.
    std::function<bool(const Vector3&)> slid = {};  // and how far the slant took him
  };
  // The slants need real sideways travel. At the pump he starts at -0.5 and must pass +1.2, which
  // is 1.7 units in one second; at the right edge he must go more than 4 units along z in three
  // seconds. A worker stuck to the wall would meet "held" but fail "slid".
  const Case cases[] = {
      {"IntoTheOilPumpFromTheFront", pumpAt + Vector3(0.0f, 0.0f, -2.0f), {0.0f, 1.0f}, 2.0f,
       [&](const Vector3& p) { return p.z < pumpAt.z - 0.5f; }},
      {"AtASlantAlongTheOilPump", pumpAt + Vector3(-0.5f, 0.0f, -2.0f), {0.5f, 1.0f}, 1.0f,
       [&](const Vector3& p) { return p.z < pumpAt.z - 0.5f; },
       [&](const Vector3& p) { return p.x > pumpAt.x + 1.2f; }},  // about 2.2 units a second sideways
      {"IntoTheSiloFromItsLoadingSide", silo + Vector3(3.5f, 0.0f, 2.0f), {-1.0f, 0.0f}, 2.0f,
       [&](const Vector3& p) { return p.x > silo.x + 1.0f; }},
      {"IntoTheFrontFence", Vector3(6.0f, 0.0f, yard.z - halfZ + 2.0f), {0.0f, -1.0f}, 3.0f,
       [&](const Vector3& p) { return p.z > yard.z - halfZ; }},
      {"IntoTheBackFence", Vector3(0.0f, 0.0f, yard.z + halfZ - 2.0f), {0.0f, 1.0f}, 3.0f,
       [&](const Vector3& p) { return p.z < yard.z + halfZ; }},
      {"IntoTheLeftEdge", Vector3(yard.x - halfX + 2.0f, 0.0f, 5.0f), {-1.0f, 0.0f}, 3.0f,
       [&](const Vector3& p) { return p.x > yard.x - halfX; }},
      {"AtASlantAlongTheRightEdge", Vector3(yard.x + halfX - 2.0f, 0.0f, 5.0f), {1.0f, -0.5f}, 3.0f,
       [&](const Vector3& p) { return p.x < yard.x + halfX; },
       [&](const Vector3& p) { return p.z < 5.0f - 4.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector3 end = Hold(c.from, c.push, c.seconds);
    EXPECT_TRUE(c.held(end)) << "ended at " << end.x << ", " << end.z;
    if (c.slid) EXPECT_TRUE(c.slid(end)) << "ended at " << end.x << ", " << end.z;
    // Stops after the first case that found him inside a solid, as later cases would only bury
    // that message.
    if (HasFatalFailure()) return;
  }
}

TEST_F(LabSolids, LotsMatsAndTheLaunchPadStayWalkable) {
  ASSERT_NE(worker, nullptr);
  game::ProducePlace* fuel = nullptr;
  ASSERT_TRUE(lab->factory()->TryGePlaceById("FuilFactory1", fuel));
  const Vector3 inputMat = fuel->consumePlaces.at(0)->transform().position();
  const Vector3 pad = lab->factory()->RocketConstructor()->launcher->transform().position();
  const Vector3 loading = lab->factory()->RocketConstructor()->consumePlaces.at(0)->transform().position();
  struct Case {
    const char* name;
    Vector3 at;
  };
  const Case cases[] = {{"TheFuelFactorysInputMat", inputMat}, {"TheLaunchPad", pad}, {"TheRocketsLoadingMat", loading}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Standing there, and walking across it, nothing pushes him away.
    const Vector3 stood = Vector3(c.at.x, 0.0f, c.at.z);
    worker->transform().SetPosition(stood);
    engine.Frame(kDt);
    // No thumb is down in this frame, so a shift could only come from something pushing him off
    // the spot.
    EXPECT_LT(engine::math::Distance(worker->transform().position(), stood), 1e-4f);
    // He starts 1.5 units to the left and has about half a second to pass the middle, so he must
    // keep up roughly 3 units a second. Hold also checks on the way that no solid overlaps him.
    const Vector3 end = Hold(stood + Vector3(-1.5f, 0.0f, 0.0f), {1.0f, 0.0f}, 0.5f);
    EXPECT_GT(end.x, stood.x) << "walked across";
  }
}

}  // namespace
