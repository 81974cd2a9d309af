/*
 * Drives a bin station through its states with a simulated worker and checks what becomes of the
 * carried stack. The tests build a BinLab, load products, move the worker into or out of the
 * trigger volume and step frames of 0.02 s, then read state, timer and consumers straight from the
 * bin. The path runs from WaitCharacters through the WaitDelay countdown to DropGarbage, and back
 * once the worker leaves. The last test skips that path and throws products in directly.
 */
#include <gtest/gtest.h>

#include "game/lab/Garbage.hpp"
#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::GarbageState;
using game::ProductType;
using lab_test::Lab;

namespace {

using Kinds = std::vector<ProductType>;
const Vector3 kBin(0.0f, 0.0f, 0.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

struct BinLab : Lab {
  game::Garbage* bin = nullptr;
  GameObject* bubble = nullptr;
  ui::Label* label = nullptr;
  GameObject* body = nullptr;

  BinLab() {
    game::TriggerEventsProvider* volume = MakeVolume("Bin volume", kBin, Vector3(3.0f));
    GameObject* object = engine.CreateObject("Bin");
    // Inactive while its fields are filled in, so the bin is first enabled with volume, view and
    // bubble already set.
    object->SetActive(false);
    bin = object->AddComponent<game::Garbage>();
    bin->provider = volume;
    bin->stayToDestroyDuration = 2.0f;
    bin->jumpPoint = &engine.CreateObject("Mouth", &object->transform())->transform();
    body = engine.CreateObject("Body", &object->transform());
    bin->view = &body->transform();
    bubble = engine.CreateObject("Bubble", &object->transform());
    label = engine.CreateObject("Text", &bubble->transform())->AddComponent<ui::Label>();
    bin->timerCanvas = bubble;
    bin->timerText = label;
    object->SetActive(true);
    // The worker starts 50 units away, so the bin gets this first frame with nobody near.
    Step(1);
  }
};

}  // namespace

TEST(GarbageTest, AnEmptyHandedWorkerNeitherRegistersNorOpensTheBubble) {
  BinLab lab;
  EXPECT_EQ(lab.bin->state, GarbageState::WaitCharacters);
  lab.MoveTo(lab.character, kBin);
  // 0.4 s, longer than the 14 frames a bubble needs to open fully in the next test, so a wrongly
  // opened one would show.
  lab.Step(20);
  EXPECT_TRUE(lab.bin->consumers.empty());
  EXPECT_EQ(lab.bin->state, GarbageState::WaitCharacters);
  EXPECT_FLOAT_EQ(lab.bubble->transform().localScale().x, 0.0f);
}

TEST(GarbageTest, AfterTheCountdownTheStackGoesTopFirstOnePerCooldownAndTheBinWaitsForTheWorkerToLeave) {
  BinLab lab;
  lab.Load(lab.character,
           {ProductType::Oil, ProductType::Fuel, ProductType::TNT, ProductType::Oil, ProductType::Warhead});
  // Separate references, because the stack loses its entries as they are dropped; a Ref tests
  // false once its product is destroyed.
  std::vector<Ref<game::Product>> stack(lab.stack->carriedProducts.begin(), lab.stack->carriedProducts.end());
  std::vector<std::string> shown;
  lab.MoveTo(lab.character, kBin);
  lab.Step(1);
  EXPECT_EQ(lab.bin->state, GarbageState::WaitDelay);
  // With the frame above this makes 14 frames, 0.28 s, enough for the bubble to reach its full
  // scale.
  lab.Step(13);
  EXPECT_FLOAT_EQ(lab.bubble->transform().localScale().x, 0.004f);
  while (lab.bin->state == GarbageState::WaitDelay) {
    // A text is recorded only when it differs from the last one, so the whole countdown shrinks to
    // three entries.
    if (shown.empty() || shown.back() != lab.label->text()) shown.push_back(lab.label->text());
    lab.Step(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "<size=70%>GO!"}));
  // Entering DropGarbage takes nothing by itself; the first product goes on a later frame.
  EXPECT_EQ(lab.stack->currentCarryAmount, 5);
  std::vector<int> droppedAt;
  std::vector<Kinds> left;
  int frame = 0;
  // Five drops at most 12 frames apart fit well inside 200 frames; the cap turns a stuck bin into
  // a failed assertion below.
  while (lab.stack->currentCarryAmount > 0 && frame < 200) {
    const int before = lab.stack->currentCarryAmount;
    lab.Step(1);
    ++frame;
    if (lab.stack->currentCarryAmount < before) {
      droppedAt.push_back(frame);
      left.push_back(lab.Kinds());
    }
  }
  ASSERT_EQ(left.size(), 5u);
  EXPECT_EQ(left[0], (Kinds{ProductType::Oil, ProductType::Fuel, ProductType::TNT, ProductType::Oil}));  // top first
  EXPECT_EQ(left[2], (Kinds{ProductType::Oil, ProductType::Fuel}));
  ASSERT_EQ(droppedAt.size(), 5u);
  for (size_t i = 1; i < droppedAt.size(); ++i) {
    EXPECT_GE(droppedAt[i] - droppedAt[i - 1], 11);  // 0.2 s of cooldown, then the next frame
    EXPECT_LE(droppedAt[i] - droppedAt[i - 1], 12);
  }
  EXPECT_TRUE(stack[0]);  // the bottom one is still on its way into the bin
  // 0.3 s, more than the 0.25 s a thrown product is in flight.
  lab.Step(15);
  for (const auto& p : stack) EXPECT_FALSE(p);
  // A worker with nothing left stays registered and holds the bin in DropGarbage; only walking out
  // ends it.
  lab.Step(50);
  EXPECT_EQ(lab.bin->state, GarbageState::DropGarbage);
  EXPECT_EQ(lab.bin->consumers.size(), 1u);
  lab.MoveTo(lab.character, kAway);
  lab.Step(1);
  EXPECT_EQ(lab.bin->state, GarbageState::WaitCharacters);
}

TEST(GarbageTest, LeavingDuringTheCountdownClosesTheBubbleAndComingBackStartsAgain) {
  BinLab lab;
  lab.Load(lab.character, {ProductType::Oil});
  lab.MoveTo(lab.character, kBin);
  // 1.2 s of the two-second countdown, so leaving interrupts it with about 0.8 s to go.
  lab.Step(60);
  lab.MoveTo(lab.character, kAway);
  lab.Step(1);
  EXPECT_EQ(lab.bin->state, GarbageState::WaitCharacters);
  EXPECT_FLOAT_EQ(lab.bin->stayToDestroyTimer, 2.0f);
  lab.Step(10);
  EXPECT_FLOAT_EQ(lab.bubble->transform().localScale().x, 0.0f);
  lab.MoveTo(lab.character, kBin);
  // 1.9 s. Added to the 1.2 s of the first visit it would be past two seconds, so WaitDelay here
  // shows that the count began afresh.
  lab.Step(95);  // not yet the full two seconds
  EXPECT_EQ(lab.bin->state, GarbageState::WaitDelay);
  EXPECT_EQ(lab.stack->currentCarryAmount, 1);
  lab.Step(10);
  EXPECT_EQ(lab.stack->currentCarryAmount, 0);
}

TEST(GarbageTest, TwoWorkersAreEmptiedInTheOrderTheyCameIn) {
  BinLab lab;
  auto otherStack = std::make_shared<game::CharacterProductsData>();
  game::Character* other = lab.MakeCharacter("Other", kAway, otherStack, 5);
  lab.Load(lab.character, {ProductType::Oil, ProductType::Oil});
  lab.Load(other, {ProductType::Fuel});
  lab.MoveTo(lab.character, kBin);
  // One frame between the two moves fixes the order of arrival; without it both would enter on the
  // same step.
  lab.Step(1);
  lab.MoveTo(other, kBin);
  lab.StepUntil([&] { return lab.bin->state == GarbageState::DropGarbage; }, 200);
  lab.StepUntil([&] { return lab.stack->currentCarryAmount == 0; }, 100);
  // The first worker's two products are gone while the second still holds his one, so the bin does
  // not alternate between them.
  EXPECT_EQ(otherStack->currentCarryAmount, 1);
  lab.StepUntil([&] { return otherStack->currentCarryAmount == 0; }, 100);
  EXPECT_EQ(otherStack->currentCarryAmount, 0);
}

TEST(GarbageTest, EachLandingShakesTheBinAndANewOneRewindsThePrevious) {
  BinLab lab;
  lab.Load(lab.character, {ProductType::Oil, ProductType::Oil});
  // Index 1 is the top of a stack of two; index 0 is left for the second throw.
  lab.bin->ConsumeProduct(lab.stack->carriedProducts[1].Get());
  // Kept aside because the next throw puts another tween into the bin's handle.
  TweenHandle first = lab.bin->tweener;
  lab.Step(16);  // the product landed 0.25 s after the throw: the shake is on
  EXPECT_NE(lab.body->transform().localScale(), Vector3(1.0f));
  lab.bin->ConsumeProduct(lab.stack->carriedProducts[0].Get());
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(lab.body->transform().localScale(), Vector3(1.0f));  // back at its start
  EXPECT_TRUE(lab.bin->tweener.IsActive());
  // A throw sets the delay to the full cooldown, which spaces the drops in the countdown test.
  EXPECT_FLOAT_EQ(lab.bin->delay, lab.bin->cooldown);
}
