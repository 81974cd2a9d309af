// Every robot arm of every shipped lab, in the lab fully built from a save and left alone: the oil
// pump's oil rides the belt into the fuel factory, and nothing the arm took is lost on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/content/DesignerData.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/Product.hpp"
#include "tests/game/content/BuiltLabSave.hpp"

namespace {

TEST(LabArms, ThePumpsOilReachesTheFuelFactoryAndNothingIsLostOnTheBelt) {
  game::content::DesignerData shipped;
  std::string loadError;
  ASSERT_TRUE(game::content::LoadDesignerData(MB_ASSETS_DIR, shipped, loadError)) << loadError;
  int labsWithArms = 0;
  for (const auto& layout : shipped.layouts) {
    if (layout.arms.empty()) continue;
    ++labsWithArms;
    engine::Engine world;
    engine::LogCapture quiet;
    std::string error;
    ASSERT_TRUE(testing_support::OpenBuiltLab(world, MB_ASSETS_DIR, layout, error)) << error;
    world.Frame(1.0f / 60.0f);

    game::AutomatizationItem* oilArm = nullptr;
    for (const auto& object : world.activeScene().objects()) {
      auto* arm = object->GetComponent<game::AutomatizationItem>();
      if (arm && arm->productType == game::ProductType::Oil) oilArm = arm;
    }
    ASSERT_NE(oilArm, nullptr) << layout.sceneName;
    ASSERT_NE(oilArm->consumePlace.Get(), nullptr) << layout.sceneName;
    int arrived = 0;
    oilArm->consumePlace->onProductConsume.Add([&arrived](game::Product*) { ++arrived; });

    // The pump makes oil every two seconds; the arm takes one each cycle of three seconds, and a
    // product spends longer than a loose item's six seconds between the pump and the fuel factory.
    for (int frame = 0; frame < 60 * 40; ++frame) {
      world.Frame(1.0f / 60.0f);
      for (const auto& object : world.activeScene().objects()) {
        auto* arm = object->GetComponent<game::AutomatizationItem>();
        if (!arm) continue;
        int riding = 0;
        for (const auto& follower : arm->products) riding += follower ? 1 : 0;
        // Taken and not yet delivered: in the hand, or riding the belt.
        ASSERT_LE(arm->amountInPath, riding + 1) << layout.sceneName << ", " << object->name() << ", frame " << frame;
      }
    }
    EXPECT_GE(arrived, 5) << layout.sceneName;
  }
  EXPECT_GE(labsWithArms, 3);
}

}  // namespace
