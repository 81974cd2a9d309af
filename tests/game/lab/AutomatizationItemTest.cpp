/*
 * Steps an automated arm through simulated frames and checks how it carries products from a
 * supplier's station along a belt to a receiver's station. A test calls Build first, which creates
 * the stations, registers a place for each under an id and constructs the arm from those ids.
 * After that, lab.Step moves time on, and the tests follow the arm through its counters, the
 * products on its belt and the scrolling of the belt's surface. Free slots at the receiver decide
 * whether the arm may start another product and whether the belt runs.
 */
#include <gtest/gtest.h>

#include "engine/path/BezierPath.hpp"
#include "engine/path/PathFollower.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/ProducePlace.hpp"
#include "tests/game/lab/BaseFixture.hpp"

namespace lab_test {
namespace {

using engine::Vector3;
using game::ProductType;

// An oil supplier's output station, a receiver's input station and an arm between them whose belt
// runs 6 units to the receiver.
struct ArmTest : ::testing::Test {
  Base lab;
  // These pointers are null until Build has run.
  game::DistributePlace* supplier = nullptr;
  game::ConsumePlace* receiver = nullptr;
  game::AutomatizationItem* arm = nullptr;
  engine::MeshRenderer* beltSurface = nullptr;

  // The arm knows its ends only by place id, so a station can be found only through a place
  // registered here. The caller attaches the station to the returned place.
  game::ProducePlace* RegisterPlace(const std::string& id, ProductType makes) {
    engine::GameObject* object = lab.engine.CreateObject(id);
    auto* place = object->AddComponent<game::ProducePlace>();
    place->SetEnabled(false);  // only its stations work here
    place->config.produceProductType = makes;
    lab.factory->places.emplace(id, place);
    return place;
  }

  // The receiver gets exactly receiverSlots slots. The supplier has four, so suppliedProducts
  // should not exceed 4.
  void Build(int receiverSlots, int suppliedProducts) {
    lab.Open();
    supplier = lab.MakeDistributePlace(Vector3(0.0f, 0.0f, 10.0f), 4, 4);
    receiver = lab.MakeConsumePlace(Vector3(6.0f, 0.0f, 10.0f), {ProductType::Oil}, receiverSlots, receiverSlots);
    RegisterPlace("Pump", ProductType::Oil)->distributePlace = supplier;
    RegisterPlace("Refinery", ProductType::Fuel)->consumePlaces.emplace_back(receiver);
    for (int i = 0; i < suppliedProducts; ++i) {
      supplier->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Oil), Vector3(0.0f, 0.0f, 10.0f));
    }
    lab.Step(40);  // the products have landed in their slots

    engine::GameObject* root = lab.engine.CreateObject("Arm");
    root->transform().SetPosition(Vector3(0.0f, 0.0f, 8.0f));
    engine::GameObject* base = lab.engine.CreateObject("Base", &root->transform());
    engine::GameObject* hand = lab.engine.CreateObject("Hand target", &root->transform());
    hand->transform().SetLocalPosition(Vector3(0.0f, 1.5f, 1.0f));
    engine::GameObject* release = lab.engine.CreateObject("Release", &root->transform());
    release->transform().SetLocalPosition(Vector3(0.0f, 1.0f, -1.0f));
    engine::GameObject* belt = lab.engine.CreateObject("Belt");
    auto* path = belt->AddComponent<engine::BezierPath>();
    // Two points at the same height and depth give a straight belt from x = 0 at the supplier to x
    // = 6 at the receiver.
    path->SetThroughPoints({{0.0f, 0.3f, 7.0f}, {6.0f, 0.3f, 7.0f}});
    beltSurface =
        belt->AddComponent<engine::MeshRenderer>(engine::MeshShape::Box, std::make_shared<engine::Material>());
    arm = root->AddComponent<game::AutomatizationItem>();
    arm->beltPath = path;
    arm->renderers.emplace_back(beltSurface);
    arm->distributorPlaceId = "Pump";
    arm->consumerPlaceId = "Refinery";
    arm->productType = ProductType::Oil;
    arm->ikTarget = &hand->transform();
    arm->ikTargetPathPosition = &release->transform();
    arm->root = &base->transform();
    // Comes last: both places must be registered and the ids, product kind, belt and transforms
    // set before the arm is given the factory.
    arm->Construct(*lab.factory);
  }
  // Reads the scroll vector from the belt's material: y is 3 while the belt runs, and the whole
  // vector is zero while it stands.
  engine::Vector4 Scroll() const { return beltSurface->material().GetVector("_BaseMap_SC"); }
};

TEST_F(ArmTest, NeverMoreProductsUnderWayThanFreeSlotsAndCyclesThreeAndAHalfSecondsApart) {
  // Four products for two slots, so the room at the receiver limits the arm and not the supply.
  Build(2, 4);
  ASSERT_EQ(arm->state, game::AutomatizationState::WaitSpawnProduct);
  EXPECT_FLOAT_EQ(Scroll().y, 3.0f);
  std::vector<int> starts;
  int last = 0;
  for (int frame = 1; frame <= 1000; ++frame) {
    lab.Step();
    // A rise in the count since the previous frame marks the start of a cycle; a delivery only
    // lowers it.
    if (arm->amountInPath > last) starts.push_back(frame);
    last = arm->amountInPath;
    // Products on the way already claim a slot. With one parked and one under way, both slots are
    // spoken for and no third may start.
    ASSERT_LE(arm->amountInPath + receiver->productsAmount, 2) << "frame " << frame;
  }
  ASSERT_EQ(starts.size(), 2u);
  // Turns the distance in frames into seconds; the tolerance of 0.03 allows for the start falling
  // on a whole frame.
  EXPECT_NEAR(static_cast<float>(starts[1] - starts[0]) * kDt, 3.5f, 0.03f);
  // Both delivered; the receiver is full, so the arm waits and the belt stands.
  EXPECT_EQ(receiver->productsAmount, 2);
  EXPECT_EQ(arm->amountInPath, 0);
  EXPECT_EQ(arm->state, game::AutomatizationState::Process);
  EXPECT_FLOAT_EQ(arm->currentSpeed, 0.0f);
  EXPECT_EQ(Scroll(), engine::Vector4(0.0f));
  EXPECT_EQ(supplier->productPlacePoints.size(), 4u);
  int left = 0;
  // Slots stay in the list when emptied, so the filled ones are counted: 4 supplied less 2
  // delivered leaves 2.
  for (const auto& slot : supplier->productPlacePoints) left += slot->HasProduct() ? 1 : 0;
  EXPECT_EQ(left, 2);
  // The pause does not run down while the arm waits.
  const float pause = arm->delay;
  lab.Step(100);
  EXPECT_FLOAT_EQ(arm->delay, pause);
}

TEST_F(ArmTest, AFullReceiverHaltsTheBeltAndItsProductsUntilASlotFrees) {
  Build(1, 1);
  // Wait until the product rides the belt.
  ASSERT_TRUE(lab.StepUntil([&] { return !arm->products.empty(); }, 200));
  lab.Step(10);
  // The worker fills the last slot meanwhile.
  ASSERT_TRUE(receiver->TryPlaceProduct(lab.MakeHeldProduct(ProductType::Oil)));
  // Gives the arm time to notice that its only slot has been taken by someone else.
  lab.Step(2);
  ASSERT_EQ(arm->products.size(), 1u);
  engine::PathFollower* riding = arm->products.front().Get();
  EXPECT_FLOAT_EQ(riding->speed, 0.0f);
  EXPECT_EQ(Scroll(), engine::Vector4(0.0f));
  const Vector3 stood = riding->transform().position();
  lab.Step(50);
  // The positions must be exactly equal, so even a slow drift over 50 frames fails.
  EXPECT_EQ(riding->transform().position(), stood);

  // The slot frees: the belt runs on and the product is parked.
  game::ProductPlace* slot = receiver->productPlacePoints.front().Get();
  // The object has to be reached through the slot before the reference is reset, and the recount
  // comes last so that it finds the slot empty.
  engine::Destroy(&slot->product->gameObject());
  slot->product.Reset();
  receiver->CheckEmptyPlaces();
  lab.Step(2);
  EXPECT_FLOAT_EQ(Scroll().y, 3.0f);
  ASSERT_TRUE(lab.StepUntil([&] { return receiver->productsAmount == 1 && arm->products.empty(); }, 300));
  EXPECT_EQ(arm->amountInPath, 0);
}

TEST_F(ArmTest, AProductThatArrivesAtAFullStationIsDestroyed) {
  Build(1, 1);
  ASSERT_TRUE(lab.StepUntil([&] { return !arm->products.empty(); }, 200));
  // A Ref is used instead of a plain pointer because it tests false once its object is destroyed,
  // so the check after the step can read it.
  engine::Ref<engine::PathFollower> riding = arm->products.front();
  engine::Ref<engine::GameObject> item = &riding->gameObject();
  // The station is full when the product reaches it (the belt keeps running by force).
  ASSERT_TRUE(receiver->TryPlaceProduct(lab.MakeHeldProduct(ProductType::Oil)));
  riding->speed = 3.0f;
  // The end of the ride is raised by hand: with the only slot taken, the arm would halt the belt
  // and the product would never arrive.
  riding->onFinish.Invoke(*riding.Get());
  lab.Step(1);
  EXPECT_FALSE(item);
  // A destroyed product must leave the count too, or it would go on claiming a slot and block
  // later cycles.
  EXPECT_EQ(arm->amountInPath, 0);
}

}  // namespace
}  // namespace lab_test
