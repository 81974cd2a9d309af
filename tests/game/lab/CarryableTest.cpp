/*
 * Follows a loose product from the moment it is spawned until it either shrinks away or ends up on
 * a worker's stack. The tests count fixed steps of 0.02 s, so 300 steps are the six seconds a
 * product may lie untouched. Pick-up happens on a new contact, and only if the worker has room, is
 * not working and the product has not begun to disappear.
 */
#include <gtest/gtest.h>

#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::CarryableState;
using game::ProductType;
using lab_test::Lab;

namespace {

// A raw product lying on the ground, spawned the way the deposits spawn it.
game::Product* Drop(Lab& lab, const Vector3& at, ProductType type = ProductType::Oil) {
  game::Product* product = lab.factory->JustSpawnProduct(type);
  product->transform().SetPosition(at);
  return product;
}

const Vector3 kSpot(0.0f, 0.0f, 0.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

}  // namespace

TEST(CarryableTest, AProductNobodyTouchesShrinksAndIsGoneAfterAboutSixSeconds) {
  Lab lab;
  // Ref turns empty when its object is destroyed, which is what the last check relies on; a raw
  // pointer would dangle there.
  Ref<game::Product> product = Drop(lab, kSpot);
  Ref<game::Carryable> carryable = product->GetComponent<game::Carryable>();
  lab.Step(298);  // 5.96 s
  EXPECT_EQ(carryable->state, CarryableState::DestroyTimer);
  ASSERT_TRUE(lab.StepUntil([&] { return carryable->state == CarryableState::IsDestroyTime; }, 3));  // 6 s
  // Shrinking takes about 0.2 s. From the change at step 300, eight steps leave a smaller product
  // and three more see it gone.
  lab.Step(8);
  ASSERT_TRUE(product);
  EXPECT_LT(product->transform().localScale().x, 1.0f);
  lab.Step(3);  // 6.22 s
  EXPECT_FALSE(product);
}

TEST(CarryableTest, TouchedItJumpsOntoTheStackAndStopsBeingALooseItem) {
  Lab lab;
  game::Product* product = Drop(lab, kSpot);
  lab.Step(5);  // it falls and rests
  lab.MoveTo(lab.character, kSpot);
  lab.Step(1);
  ASSERT_EQ(lab.stack->currentCarryAmount, 1);
  EXPECT_EQ(lab.stack->carriedProducts[0].Get(), product);
  EXPECT_EQ(product->transform().parent(), lab.character->carrySpawnPoint.Get());
  // The jump needs time to finish. After these 0.4 s the loose-item parts are gone and the product
  // rests at the stack's origin.
  lab.Step(20);
  EXPECT_EQ(product->GetComponent<game::Carryable>(), nullptr);
  EXPECT_EQ(product->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(product->GetComponent<Collider>(), nullptr);
  EXPECT_NEAR(math::Distance(product->transform().localPosition(), Vector3(0.0f)), 0.0f, 1e-4f);
  lab.Step(400);  // it never times out on the stack
  EXPECT_EQ(lab.stack->carriedProducts[0].Get(), product);
}

// The stack holds one product, so the loaded fuel fills it.
TEST(CarryableTest, AFullWorkerLeavesItLyingAndTakesItOnTheNextContactAfterDropping) {
  Lab lab(1);
  lab.Load(lab.character, {ProductType::Fuel});
  game::Product* product = Drop(lab, kSpot);
  lab.MoveTo(lab.character, kSpot);
  lab.Step(3);
  EXPECT_EQ(lab.stack->currentCarryAmount, 1);
  lab.character->Drop({ProductType::Fuel}, [](game::Product* p) { engine::Destroy(&p->gameObject()); });
  lab.Step(3);  // still inside: no new contact
  EXPECT_EQ(lab.stack->currentCarryAmount, 0);
  // Leaving for one step ends the old contact, so the return counts as a new one. The whole
  // sequence takes few steps, well inside the product's six seconds.
  lab.MoveTo(lab.character, kAway);
  lab.Step(1);
  lab.MoveTo(lab.character, kSpot);
  lab.Step(1);
  ASSERT_EQ(lab.stack->currentCarryAmount, 1);
  EXPECT_EQ(lab.stack->carriedProducts[0].Get(), product);
}

TEST(CarryableTest, AWorkingWorkerDoesNotPickUp) {
  Lab lab;
  // Mining puts the worker in the Work state, in which CanCarry is false even with an empty stack.
  lab.character->SetMining(lab_test::kMineFlag, true);
  Drop(lab, kSpot);
  lab.MoveTo(lab.character, kSpot);
  lab.Step(3);
  EXPECT_EQ(lab.stack->currentCarryAmount, 0);
}

TEST(CarryableTest, AProductTouchedInItsLastMomentsIsNotPickedUp) {
  Lab lab;
  Ref<game::Product> product = Drop(lab, kSpot);
  // At 6.02 s the product is already shrinking. The contact neither saves it nor delays its end,
  // and it is gone by 6.24 s.
  lab.Step(301);  // disappearing
  lab.MoveTo(lab.character, kSpot);
  lab.Step(1);
  EXPECT_EQ(lab.stack->currentCarryAmount, 0);
  lab.Step(10);
  EXPECT_FALSE(product);
}

TEST(CarryableTest, TwoProductsTouchedInOneStepBothGoOntoTheStackInContactOrder) {
  Lab lab;
  // The two kinds differ and lie on either side of the spot, so one step touches both. The stack
  // order matches the order in which they were spawned.
  game::Product* first = Drop(lab, Vector3(0.2f, 0.0f, 0.0f), ProductType::Oil);
  game::Product* second = Drop(lab, Vector3(-0.2f, 0.0f, 0.0f), ProductType::Saltpeter);
  lab.Step(5);
  lab.MoveTo(lab.character, kSpot);
  lab.Step(1);
  ASSERT_EQ(lab.stack->currentCarryAmount, 2);
  EXPECT_EQ(lab.stack->carriedProducts[0].Get(), first);
  EXPECT_EQ(lab.stack->carriedProducts[1].Get(), second);
}
