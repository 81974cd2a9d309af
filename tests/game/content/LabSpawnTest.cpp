// A building that the places factory grows in from scale 0 opens its recipe bubble only for
// someone who comes near: its own stations' volumes, which start at the same point as the bubble's
// volume, never open it, whether the worker is far away or walks up later.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/content/DesignerData.hpp"
#include "game/content/Scenes.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FoundationPlace.hpp"
#include "game/lab/Game.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(LabSpawn, ABuildingGrowingInOpensNoBubbleUntilTheWorkerComesNear) {
  engine::LogCapture quiet;
  engine::Engine world;
  world.Set<engine::PreferenceStore>(std::make_unique<engine::MemoryPreferenceStore>());
  auto data = std::make_unique<game::content::DesignerData>();
  std::string error;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, *data, error)) << error;
  world.Set<game::content::DesignerData>(std::move(data));
  game::content::RegisterScenes(world);
  ASSERT_TRUE(world.LoadSceneNow("Laboratory 1"));
  world.Frame(kDt);
  game::Game* lab = nullptr;
  for (const auto& object : world.activeScene().objects()) {
    if (auto* found = object->GetComponent<game::Game>()) lab = found;
  }
  ASSERT_NE(lab, nullptr);
  game::Character* worker = lab->character.Get();

  // Every factory with a recipe, spawned through its lot while the worker stands far off.
  for (const char* id : {game::kFuelFactoryPlaceId, "TNTFactory1", "CannonballFactory1"}) {
    SCOPED_TRACE(id);
    game::FoundationPlace* lot = nullptr;
    for (const auto& ref : lab->places) {
      if (ref && ref->id == id) lot = ref.Get();
    }
    ASSERT_NE(lot, nullptr);
    const engine::Vector3 far = lot->transform().position() + engine::Vector3(0.0f, 0.0f, -12.0f);
    worker->transform().SetPosition(far);
    world.Frame(kDt);
    lot->Spawn(false);
    game::ProducePlace* place = nullptr;
    ASSERT_TRUE(lab->factory()->TryGePlaceById(id, place));
    ASSERT_TRUE(place->HasRecipe());
    engine::GameObject* bubble = place->infoCanvas.Get();
    ASSERT_NE(bubble, nullptr);
    for (int frame = 0; frame < 40; ++frame) {  // the growing in and then some
      world.Frame(kDt);
      worker->transform().SetPosition(far);
      ASSERT_EQ(bubble->transform().localScale().x, 0.0f) << "frame " << frame;
    }
    // The worker at its mats does open it.
    worker->transform().SetPosition(place->distributePlace->transform().position());
    for (int frame = 0; frame < 30; ++frame) world.Frame(kDt);
    EXPECT_GT(bubble->transform().localScale().x, 0.0f);
    worker->transform().SetPosition(far);
    for (int frame = 0; frame < 30; ++frame) world.Frame(kDt);
  }
}

}  // namespace
