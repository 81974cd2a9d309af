/*
 * Tests the two kinds of station that trade products with characters: ConsumePlace takes accepted
 * kinds from a worker's stack into its slots, and DistributePlace hands its products out. A
 * station learns of a worker when it enters, so tests move the character and then step frames;
 * transfers to and from workers are spaced by a cooldown. Direct calls such as TryPlaceProduct,
 * SpendProduct and TryUseProduct reach the slots without a worker. Slots are used from the lowest
 * index up, which many checks rely on.
 */
#include <gtest/gtest.h>

#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::ProductType;
using lab_test::Lab;

namespace {

using Kinds = std::vector<ProductType>;
const Vector3 kStation(0.0f, 0.0f, 0.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

int Filled(const std::vector<game::ProductPlace*>& slots) {
  int n = 0;
  for (auto* s : slots) n += s->HasProduct() ? 1 : 0;
  return n;
}

// Keeps the order of the station, so index 0 is its lowest slot. The pointers own nothing and are
// good only as long as the station's slots exist.
std::vector<game::ProductPlace*> Slots(const std::vector<Ref<game::ProductPlace>>& refs) {
  std::vector<game::ProductPlace*> slots;
  for (const auto& r : refs) slots.push_back(r.Get());
  return slots;
}

}  // namespace

TEST(ConsumePlaceTest, TakesTheAcceptedKindBottomFirstOneProductPerInterval) {
  Lab lab;
  game::ConsumePlace* station = lab.MakeConsumePlace(kStation, {ProductType::Oil}, 5, 5);
  // Index 0 is the bottom of the stack. The Fuel in between is not accepted and must be passed
  // over without blocking the oils above it.
  lab.Load(lab.character, {ProductType::Oil, ProductType::Fuel, ProductType::Oil, ProductType::Oil});
  game::Product* bottom = lab.stack->carriedProducts[0].Get();
  std::vector<int> consumedAt;
  station->onProductConsume.Add(
      [&](game::Product*) { consumedAt.push_back(static_cast<int>(lab.engine.time().frameCount)); });
  lab.MoveTo(lab.character, kStation);
  lab.Step(60);
  EXPECT_EQ(lab.Kinds(), (Kinds{ProductType::Fuel}));
  ASSERT_EQ(consumedAt.size(), 3u);
  // 0.15 s is seven and a half frames of 0.02 s: the next product goes on the ninth frame.
  EXPECT_EQ(consumedAt[1] - consumedAt[0], 9);
  EXPECT_EQ(consumedAt[2] - consumedAt[1], 9);
  auto slots = Slots(station->productPlacePoints);
  EXPECT_EQ(slots[0]->product.Get(), bottom);
  EXPECT_EQ(Filled(slots), 3);
  EXPECT_FALSE(slots[3]->HasProduct());
  EXPECT_EQ(station->productsAmount, 3);
  EXPECT_EQ(station->emptyPlacesAmount, 2);
  EXPECT_EQ(bottom->transform().parent(), &slots[0]->transform());
  EXPECT_NEAR(math::Magnitude(bottom->transform().localPosition()), 0.0f, 1e-4f);
}

TEST(ConsumePlaceTest, WithoutAFreeActiveSlotNothingIsTaken) {
  Lab lab;
  // Three slots of which one is active: a single oil fills the station, although two inactive
  // slots hold nothing.
  game::ConsumePlace* station = lab.MakeConsumePlace(kStation, {ProductType::Oil}, 3, 1);
  station->TryPlaceProduct(lab.MakeHeldProduct(ProductType::Oil));
  EXPECT_FALSE(station->hasEmptyPlace);
  EXPECT_FALSE(station->TryPlaceProduct(lab.MakeHeldProduct(ProductType::Oil)));
  lab.Load(lab.character, {ProductType::Oil});
  lab.MoveTo(lab.character, kStation);
  lab.Step(30);
  EXPECT_EQ(lab.stack->currentCarryAmount, 1);
  EXPECT_EQ(station->productsAmount, 1);
  EXPECT_EQ(station->emptyPlacesAmount, 0);  // inactive slots count in neither
}

TEST(ConsumePlaceTest, AWorkingWorkerIsNotRegisteredUntilItComesBack) {
  Lab lab;
  game::ConsumePlace* station = lab.MakeConsumePlace(kStation, {ProductType::Oil}, 3, 3);
  lab.Load(lab.character, {ProductType::Oil});
  lab.character->SetState(game::CharacterProduceState::Work);
  lab.MoveTo(lab.character, kStation);
  lab.Step(2);
  // Being free to trade again while already inside changes nothing, because the worker was turned
  // away on entry. Only leaving and entering again registers it.
  lab.character->SetState(game::CharacterProduceState::Carry);
  lab.Step(20);
  EXPECT_TRUE(station->consumers.empty());
  EXPECT_EQ(lab.stack->currentCarryAmount, 1);
  lab.MoveTo(lab.character, kAway);
  lab.Step(1);
  lab.MoveTo(lab.character, kStation);
  lab.Step(2);
  EXPECT_EQ(lab.stack->currentCarryAmount, 0);
}

TEST(ConsumePlaceTest, SpendingTakesTheLowestProductAndThrowsItAway) {
  Lab lab;
  game::ConsumePlace* station = lab.MakeConsumePlace(kStation, {ProductType::Oil}, 3, 3);
  station->SpendProduct(Vector3(5.0f, 0.0f, 0.0f));  // nothing held: nothing happens
  EXPECT_EQ(station->productsAmount, 0);
  game::Product* first = lab.MakeHeldProduct(ProductType::Oil);
  game::Product* second = lab.MakeHeldProduct(ProductType::Oil);
  station->TryPlaceProduct(first);
  station->TryPlaceProduct(second);
  // The Ref reports when the product is destroyed, which the raw pointer cannot do.
  Ref<game::Product> spent = first;
  station->SpendProduct(Vector3(5.0f, 0.0f, 0.0f));
  auto slots = Slots(station->productPlacePoints);
  EXPECT_FALSE(slots[0]->HasProduct());
  // The second product stays in its slot; spending does not move the rest down.
  EXPECT_EQ(slots[1]->product.Get(), second);
  EXPECT_EQ(station->productsAmount, 1);
  // The thrown product still exists after 24 frames (0.48 s) and is gone after 26 (0.52 s).
  lab.Step(24);
  ASSERT_TRUE(spent);
  lab.Step(2);
  EXPECT_FALSE(spent);
  // the freed lowest slot is filled first again
  station->TryPlaceProduct(lab.MakeHeldProduct(ProductType::Oil));
  EXPECT_TRUE(slots[0]->HasProduct());
}

TEST(DistributePlaceTest, HandsProductsToTheFirstWorkerWithRoomThenToTheNext) {
  // The worker can carry 2, so of three products the third is left for the other worker.
  Lab lab(2);
  game::DistributePlace* station = lab.MakeDistributePlace(kStation, 4, 4);
  for (int i = 0; i < 3; ++i) station->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), Vector3(0, 3, 0));
  EXPECT_TRUE(station->hasEmptyPlace);
  auto otherStack = std::make_shared<game::CharacterProductsData>();
  game::Character* other = lab.MakeCharacter("Other", kAway, otherStack, 5);
  lab.MoveTo(lab.character, kStation);
  // This step registers the first worker before the other arrives, which settles who is served
  // first.
  lab.Step(1);
  lab.MoveTo(other, kStation);
  lab.Step(40);
  EXPECT_EQ(lab.stack->currentCarryAmount, 2);
  EXPECT_EQ(otherStack->currentCarryAmount, 1);
  EXPECT_EQ(Filled(Slots(station->productPlacePoints)), 0);
}

TEST(DistributePlaceTest, AfterAHandOverTheFreeSlotFlagIsSetAtOnce) {
  Lab lab;
  game::DistributePlace* station = lab.MakeDistributePlace(kStation, 2, 2);
  station->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), Vector3(0.0f));
  station->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), Vector3(0.0f));
  EXPECT_FALSE(station->hasEmptyPlace);
  lab.MoveTo(lab.character, kStation);
  // Stops on the very frame of the hand-over, so the flag is checked before any later frame could
  // update it.
  lab.StepUntil([&] { return lab.stack->currentCarryAmount == 1; }, 10);
  EXPECT_TRUE(station->hasEmptyPlace);
  const int takenAt = static_cast<int>(lab.engine.time().frameCount);
  lab.StepUntil([&] { return lab.stack->currentCarryAmount == 2; }, 30);
  // 0.2 s of cooldown (ten frames, or eleven when the sum of the steps falls short), then the next frame
  const int interval = static_cast<int>(lab.engine.time().frameCount) - takenAt;
  EXPECT_GE(interval, 11);
  EXPECT_LE(interval, 12);
}

TEST(DistributePlaceTest, WithStopNeededAWorkerStandingStillWhenEnteringIsNotServed) {
  Lab lab;
  game::DistributePlace* station = lab.MakeDistributePlace(kStation, 2, 2);
  station->needCharacterStop = true;
  station->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), Vector3(0.0f));
  lab.MoveTo(lab.character, kStation);  // put there, standing
  lab.Step(20);
  EXPECT_EQ(lab.stack->currentCarryAmount, 0);

  lab.MoveTo(lab.character, Vector3(-2.0f, 0.0f, 0.0f));
  lab.Step(1);
  lab.input->SetJoystickAxes(Vector2(1.0f, 0.0f));  // walks in
  // The worker is listed as soon as it walks in, but gets its product only after the joystick is
  // released and it stops.
  lab.StepUntil([&] { return !station->consumers.empty(); }, 30);
  lab.input->SetJoystickAxes(Vector2(0.0f));
  lab.Step(3);
  EXPECT_EQ(lab.stack->currentCarryAmount, 1);
}

TEST(DistributePlaceTest, TheArmTakesTheFirstHeldProductWithoutPause) {
  Lab lab;
  game::DistributePlace* station = lab.MakeDistributePlace(kStation, 3, 3);
  game::Product* out = nullptr;
  EXPECT_FALSE(station->TryUseProduct(out));
  EXPECT_EQ(out, nullptr);
  game::Product* made = lab.MakeHeldProduct(ProductType::Fuel);
  station->SpawnToEmptySpace(made, Vector3(0.0f));
  station->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), Vector3(0.0f));
  // No frame passes between these calls, so the cooldown that spaces hand-overs to workers does
  // not apply here.
  EXPECT_TRUE(station->TryUseProduct(out));
  EXPECT_EQ(out, made);
  EXPECT_TRUE(station->TryUseProduct(out));
  EXPECT_FALSE(station->TryUseProduct(out));
}

TEST(DistributePlaceTest, AProductWithoutAFreeSlotDoesNotStayBehind) {
  Lab lab;
  game::DistributePlace* station = lab.MakeDistributePlace(kStation, 1, 1);
  station->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), Vector3(0.0f));
  Ref<game::Product> extra = lab.MakeHeldProduct(ProductType::Fuel);
  station->SpawnToEmptySpace(extra.Get(), Vector3(0.0f));
  // One frame is enough for the product that found no slot to be destroyed; the one already in
  // place keeps the station full.
  lab.Step(1);
  EXPECT_FALSE(extra);
  EXPECT_FALSE(station->hasEmptyPlace);
}
