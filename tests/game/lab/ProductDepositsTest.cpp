/*
 * Exercises a mineable deposit by moving a worker into its trigger volume and raising the worker's
 * animation events by hand. DepositLab extends Lab with one deposit, its volume and its chunks.
 * The tests share one path: MoveTo followed by a Step lets the volume notice the worker, Strike
 * then takes a chunk and throws an item, and further steps run the respawn countdown at 0.02 s a
 * frame. Results are read from the deposit's own fields, the worker's stack state and the mining
 * flag on its animator.
 */
#include <gtest/gtest.h>

#include "game/lab/ProductDeposits.hpp"
#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::CharacterProduceState;
using game::ProductType;
using lab_test::Lab;

namespace {

const Vector3 kDepositAt(0.0f, 0.0f, 0.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

struct DepositLab : Lab {
  game::ProductDeposits* deposit = nullptr;

  explicit DepositLab(int chunks = 3, bool respawnable = true, float respawnDelay = 2.0f) {
    game::TriggerEventsProvider* volume = MakeVolume("Deposit volume", kDepositAt, Vector3(3.0f));
    GameObject* object = engine.CreateObject("Deposit");
    // The object stays inactive until its volume, delay and chunks are set, so activation on line
    // with the last of them sees a complete deposit. Construct comes after that, once the object
    // is active.
    object->SetActive(false);
    deposit = object->AddComponent<game::ProductDeposits>();
    deposit->type = ProductType::Oil;
    deposit->respawnable = respawnable;
    deposit->respawnDelay = respawnDelay;
    deposit->animationBoolName = lab_test::kMineFlag;
    deposit->eventsProvider = volume;
    GameObject* partsParent = engine.CreateObject("Parts", &object->transform());
    deposit->partsParent = &partsParent->transform();
    for (int i = 0; i < chunks; ++i) {
      GameObject* chunk = engine.CreateObject("Chunk", &partsParent->transform());
      // Half size instead of 1, so the regrowth test can tell a return to the chunk's own scale
      // from a return to unit scale.
      chunk->transform().SetLocalScale(Vector3(0.5f));
      deposit->parts.emplace_back(chunk);
    }
    object->SetActive(true);
    deposit->Construct(factory);
  }
  bool Mining() const { return character->animator->GetBool(lab_test::kMineFlag); }
  void Strike() { character->AnimationEvent(""); }
  // Counts scene objects that have a Carryable, held or lying about, so it equals the number of
  // thrown items only while the test has loaded nothing onto a character.
  int Loose() {
    int count = 0;
    for (const auto& object : engine.activeScene().objects()) {
      if (object->GetComponent<game::Carryable>()) ++count;
    }
    return count;
  }
};

}  // namespace

TEST(ProductDepositsTest, AnIdleWorkerMinesEveryStrikeThrowsOneItemAndTheLastStopsTheMining) {
  DepositLab lab(3);
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  EXPECT_EQ(lab.deposit->worker.Get(), lab.character);
  EXPECT_TRUE(lab.Mining());
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Work);

  lab.Strike();
  EXPECT_EQ(lab.deposit->mined, 1);
  EXPECT_FALSE(lab.deposit->parts[0]->activeSelf());
  EXPECT_TRUE(lab.deposit->parts[1]->activeSelf());
  lab.Step(20);  // the item lands 2 to 3 units away
  std::vector<game::Carryable*> thrown;
  for (const auto& object : lab.engine.activeScene().objects()) {
    if (auto* c = object->GetComponent<game::Carryable>()) thrown.push_back(c);
  }
  ASSERT_EQ(thrown.size(), 1u);
  Vector3 flat = thrown[0]->transform().position() - kDepositAt;
  // Height is dropped because the 2 to 3 unit throw range is measured along the ground.
  flat.y = 0.0f;
  EXPECT_GE(math::Magnitude(flat), 2.0f - 1e-3f);
  EXPECT_LE(math::Magnitude(flat), 3.0f + 1e-3f);
  EXPECT_EQ(thrown[0]->product->type, ProductType::Oil);

  lab.Strike();
  lab.Strike();
  EXPECT_EQ(lab.deposit->mined, 3);
  EXPECT_FALSE(lab.Mining());
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Idle);
  lab.Strike();  // exhausted: nothing
  EXPECT_EQ(lab.deposit->mined, 3);
  EXPECT_EQ(lab.Loose(), 3);
}

TEST(ProductDepositsTest, ARespawnableDepositRegrowsItsDelayAfterTheLastChunkAndMiningResumes) {
  DepositLab lab(2, true, 2.0f);
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  lab.Strike();
  lab.Step(50);                                  // 1 s of countdown already
  lab.Strike();                                  // exhausted: the countdown starts again
  lab.Load(lab.character, {ProductType::Fuel});  // carrying does not keep the regrowth from restarting the mining
  // The second strike set the countdown back to 2 s, which is 100 frames. After 99 frames (1.98 s)
  // the deposit must still be empty; had the first second counted, it would have regrown at about
  // frame 50.
  lab.Step(99);
  EXPECT_EQ(lab.deposit->mined, 2);
  ASSERT_TRUE(lab.StepUntil([&] { return lab.deposit->mined == 0; }, 2));
  EXPECT_TRUE(lab.Mining());
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Work);
  for (const auto& part : lab.deposit->parts) {
    EXPECT_TRUE(part->activeSelf());
    EXPECT_LT(part->transform().localScale().x, 0.1f);  // grows from zero
  }
  // 13 frames are 0.26 s, by which time the chunk is back at the 0.5 it was built with.
  lab.Step(13);
  EXPECT_FLOAT_EQ(lab.deposit->parts[0]->transform().localScale().x, 0.5f);
}

TEST(ProductDepositsTest, ADepositThatIsNotRespawnableRegrowsItsDelayAfterTheFirstStrike) {
  DepositLab lab(2, false, 2.0f);
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  lab.Strike();
  lab.Step(50);
  lab.Strike();
  // 50 + 48 frames make 1.96 s since the first strike, just short of the delay. Regrowth within
  // the next 3 frames shows that the second strike did not restart the countdown here.
  lab.Step(48);
  EXPECT_EQ(lab.deposit->mined, 2);
  ASSERT_TRUE(lab.StepUntil([&] { return lab.deposit->mined == 0; }, 3));
}

TEST(ProductDepositsTest, AFullDepositDoesNotCountDown) {
  DepositLab lab(2);
  lab.Step(500);
  EXPECT_FLOAT_EQ(lab.deposit->respawnTimer, 2.0f);
}

TEST(ProductDepositsTest, ADepositWithoutChunksNeverMinesNorCountsDown) {
  DepositLab lab(0);
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  // The worker is bound even though there is nothing to mine; only the mining itself is withheld.
  EXPECT_EQ(lab.deposit->worker.Get(), lab.character);
  EXPECT_FALSE(lab.Mining());
  lab.Strike();
  lab.Step(200);
  EXPECT_EQ(lab.deposit->mined, 0);
  EXPECT_EQ(lab.Loose(), 0);
  EXPECT_FLOAT_EQ(lab.deposit->respawnTimer, 2.0f);
}

TEST(ProductDepositsTest, AWorkerWhoEntersCarryingDoesNotMineUntilItComesBackEmptyHanded) {
  DepositLab lab;
  lab.Load(lab.character, {ProductType::Fuel});
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  EXPECT_FALSE(lab.Mining());
  // Emptying the hands inside the volume is not enough: whether to mine is decided on entry, so
  // the worker has to leave and come back.
  lab.character->Drop({ProductType::Fuel}, nullptr);
  lab.Step(3);
  EXPECT_FALSE(lab.Mining());
  lab.Strike();
  EXPECT_EQ(lab.deposit->mined, 0);
  lab.MoveTo(lab.character, kAway);
  lab.Step(1);
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  EXPECT_TRUE(lab.Mining());
}

TEST(ProductDepositsTest, ServesOneWorkerAtATimeAndLeavingUnbinds) {
  DepositLab lab;
  auto otherStack = std::make_shared<game::CharacterProductsData>();
  game::Character* other = lab.MakeCharacter("Other", kAway, otherStack, 5);
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  lab.MoveTo(other, kDepositAt);
  lab.Step(1);
  EXPECT_EQ(lab.deposit->worker.Get(), lab.character);
  EXPECT_EQ(otherStack->state, CharacterProduceState::Idle);
  other->AnimationEvent("");  // not bound: no strike
  EXPECT_EQ(lab.deposit->mined, 0);

  lab.MoveTo(lab.character, kAway);
  lab.Step(1);
  EXPECT_FALSE(lab.deposit->worker);
  EXPECT_FALSE(lab.Mining());
  lab.Strike();
  EXPECT_EQ(lab.deposit->mined, 0);
  lab.Step(2);  // the other stays inside without a new entry: still not bound
  EXPECT_FALSE(lab.deposit->worker);
}

TEST(ProductDepositsTest, ASecondStrikeStopsTheRunningShakeWhereItStands) {
  DepositLab lab;
  lab.MoveTo(lab.character, kDepositAt);
  lab.Step(1);
  lab.Strike();
  // The handle is copied first because the next strike puts a new tween in attackImpact.
  TweenHandle first = lab.deposit->attackImpact;
  lab.Step(2);  // on the way out of its first swing
  const Vector3 reached = lab.deposit->partsParent->localScale();
  EXPECT_NE(reached, Vector3(1.0f));
  lab.Strike();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(lab.deposit->attackImpact.IsActive());
  EXPECT_EQ(lab.deposit->partsParent->localScale(), reached);
  // The second shake starts from the scale where the first was stopped and settles there too, not
  // at 1.
  lab.Step(50);
  EXPECT_NEAR(math::Distance(lab.deposit->partsParent->localScale(), reached), 0.0f, 1e-4f);
}
