/*
 * Drives the worker through its public calls and the joystick, then checks its movement, stack,
 * state, marker, arrow, money and effects. The stack's contents decide the state: empty gives
 * Idle, loaded gives Carry, and mining overrides both until it ends. Each test builds its own Lab,
 * so nothing carries over between them. Timed checks count steps of 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Log.hpp"
#include "game/data/UserData.hpp"
#include "game/ui/UIService.hpp"
#include "game/ui/UIView.hpp"
#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::CharacterProduceState;
using game::ProductType;
using lab_test::kDt;
using lab_test::Lab;

namespace {

using Kinds = std::vector<ProductType>;

// One joystick position with the speed it should give, where 1 is the full configured speed.
struct Deflection {
  Vector2 axes;
  float expectedSpeed;
};

}  // namespace

TEST(CharacterTest, DeflectionsUpToTheDeadZoneMoveNothingLargerOnesMoveLinearly) {
  // The dead zone applies to the length of the deflection, not to each axis: (0.06, 0.08) has
  // length 0.1 and does not move the worker. Beyond it the speed equals the length without
  // rescaling, so 0.2 gives 0.2 and not a value counted from the edge of the zone.
  const Deflection cases[] = {{{0.0f, 0.05f}, 0.0f}, {{0.0f, 0.1f}, 0.0f}, {{0.06f, 0.08f}, 0.0f},
                              {{0.0f, 0.2f}, 0.2f},  {{0.6f, 0.0f}, 0.6f}, {{0.0f, 1.0f}, 1.0f}};
  for (const Deflection& c : cases) {
    Lab lab;
    const Vector3 start = lab.character->transform().position();
    lab.input->SetJoystickAxes(c.axes);
    lab.Step(10);
    const float travelled = math::Distance(start, lab.character->transform().position());
    EXPECT_NEAR(lab.character->currentMovementSpeed, c.expectedSpeed, 1e-5f) << c.axes.x << "," << c.axes.y;
    // Ten steps last 0.2 s, so a deflection of 0.6 covers 0.12 times the configured speed. The
    // match also shows that there is no run-up: the first step already moves at the final speed.
    EXPECT_NEAR(travelled, c.expectedSpeed * lab.characterConfig.speed * 10 * kDt, 1e-4f)
        << c.axes.x << "," << c.axes.y;
    EXPECT_NEAR(lab.character->animator->GetFloat("Speed"), c.expectedSpeed, 1e-5f);
  }
}

TEST(CharacterTest, PushingUpWalksAwayFromTheCameraWhateverItsHeadingAndFacesTheWay) {
  for (float heading : {0.0f, 90.0f, 200.0f}) {
    Lab lab;
    // The camera looks down at 45 degrees, so its forward direction has a downward part. The
    // expected direction drops that part and is normalised again, as the worker has to stay on the
    // ground.
    lab.camera->transform().SetRotation(math::Euler(45.0f, heading, 0.0f));
    const Vector3 start = lab.character->transform().position();
    lab.input->SetJoystickAxes(Vector2(0.0f, 1.0f));
    lab.Step(1);
    const Vector3 moved = lab.character->transform().position() - start;
    Vector3 away = lab.camera->transform().forward();
    away = math::Normalized(Vector3(away.x, 0.0f, away.z));
    EXPECT_NEAR(math::Angle(moved, away), 0.0f, 0.1f) << heading;
    EXPECT_NEAR(math::Angle(lab.character->transform().forward(), away), 0.0f, 0.1f) << heading;
  }
}

TEST(CharacterTest, DropTakesTheLowestMatchingProductAndTheRestDropsDownAtOnce) {
  Lab lab;
  lab.Load(lab.character, {ProductType::Oil, ProductType::Saltpeter, ProductType::Oil});
  game::Product* saltpeter = lab.stack->carriedProducts[1].Get();
  game::Product* topOil = lab.stack->carriedProducts[2].Get();
  game::Product* dropped = nullptr;
  // Both oils match and the one at the bottom is taken. The products above move down by one place
  // of 0.5: saltpeter from 0.5 to 0 and the upper oil from 1.0 to 0.5.
  ASSERT_TRUE(lab.character->Drop({ProductType::Oil}, [&](game::Product* p) { dropped = p; }));
  EXPECT_EQ(dropped->type, ProductType::Oil);
  EXPECT_NE(dropped, topOil);
  EXPECT_EQ(lab.Kinds(), (Kinds{ProductType::Saltpeter, ProductType::Oil}));
  EXPECT_EQ(lab.stack->currentCarryAmount, 2);
  EXPECT_EQ(saltpeter->transform().localPosition(), Vector3(0.0f));
  EXPECT_EQ(topOil->transform().localPosition(), Vector3(0.0f, 0.5f, 0.0f));
  lab.Step(30);  // the pick-up jumps are over and do not pull the products back up
  EXPECT_EQ(topOil->transform().localPosition(), Vector3(0.0f, 0.5f, 0.0f));
  // The offset is where the next product will go. Two products of 0.5 each put it at 1.0; if a
  // drop did not lower it, the next pick-up would float above a gap.
  EXPECT_FLOAT_EQ(lab.character->currentPlaceOffset.y, 1.0f);
}

TEST(CharacterTest, DropLastTakesTheTopProduct) {
  Lab lab;
  lab.Load(lab.character, {ProductType::Oil, ProductType::Saltpeter, ProductType::Oil});
  game::Product* topOil = lab.stack->carriedProducts[2].Get();
  game::Product* dropped = nullptr;
  // DropLast takes whatever is on top and needs no kind. Two products remain, so the carry pose
  // stays on.
  ASSERT_TRUE(lab.character->DropLast([&](game::Product* p) { dropped = p; }));
  EXPECT_EQ(dropped, topOil);
  EXPECT_EQ(lab.Kinds(), (Kinds{ProductType::Oil, ProductType::Saltpeter}));
  EXPECT_TRUE(lab.character->animator->GetBool("Carry"));
}

TEST(CharacterTest, DroppingAKindNotCarriedChangesNothing) {
  Lab lab;
  lab.Load(lab.character, {ProductType::Oil});
  int dropEvents = 0;
  lab.character->onDropProduct.Add([&](game::Product*) { ++dropEvents; });
  bool called = false;
  // A failed search returns false and runs neither the callback nor the drop event, so callers can
  // rely on the callback to mean that a product really left the stack.
  EXPECT_FALSE(lab.character->Drop({ProductType::Fuel, ProductType::TNT}, [&](game::Product*) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_EQ(dropEvents, 0);
  EXPECT_EQ(lab.Kinds(), (Kinds{ProductType::Oil}));
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Carry);

  game::CharacterProductsData empty;
  game::Product* none = nullptr;
  // Taking from an empty stack is allowed: it reports false and leaves the output pointer null.
  EXPECT_FALSE(empty.TryDropLastProduct(none));
  EXPECT_EQ(none, nullptr);
}

TEST(CharacterTest, StateFollowsTheStack) {
  Lab lab;
  EXPECT_TRUE(lab.character->CanWork());
  lab.Load(lab.character, {ProductType::Oil});
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Carry);
  // Carrying a single product already rules out work, while the worker can still pick up more as
  // long as there is room.
  EXPECT_FALSE(lab.character->CanWork());
  EXPECT_TRUE(lab.character->CanCarry());
  // A null callback is accepted. Removing the last product brings the state back to Idle and ends
  // the carry pose.
  lab.character->Drop({ProductType::Oil}, nullptr);
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Idle);
  EXPECT_FALSE(lab.character->animator->GetBool("Carry"));
}

TEST(CharacterTest, FullMarkerShowsAtCapacityGoesWithDropAndStaysWithDropLast) {
  Lab lab(3);
  GameObject* marker = lab.character->maxFX.Get();
  lab.Load(lab.character, {ProductType::Oil, ProductType::Oil});
  EXPECT_FALSE(marker->activeSelf());
  lab.Load(lab.character, {ProductType::Fuel});
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FALSE(lab.character->HasEmptySlot());
  // Three products of 0.5 make a stack 1.5 high, and the marker hangs kMaxMarkerDrop below that
  // top.
  const Vector3 expected =
      lab.character->carrySpawnPoint->position() + Vector3(0.0f, 1.5f - game::Character::kMaxMarkerDrop, 0.0f);
  EXPECT_NEAR(math::Distance(marker->transform().position(), expected), 0.0f, 1e-4f);

  // Only two of three places are taken now, yet the marker stays, because DropLast does not update
  // it. Drop does, as the last lines show after the stack has been filled again.
  lab.character->DropLast(nullptr);
  EXPECT_TRUE(marker->activeSelf());
  lab.Load(lab.character, {ProductType::Fuel});
  lab.character->Drop({ProductType::Oil}, nullptr);
  EXPECT_FALSE(marker->activeSelf());
}

TEST(CharacterTest, SetMiningPutsTheWorkerToWorkAndBackByItsStack) {
  Lab lab;
  lab.character->SetMining(lab_test::kMineFlag, true);
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Work);
  EXPECT_TRUE(lab.character->animator->GetBool(lab_test::kMineFlag));
  EXPECT_FALSE(lab.character->CanCarry());
  lab.character->SetMining(lab_test::kMineFlag, false);
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Idle);
  EXPECT_FALSE(lab.character->animator->GetBool(lab_test::kMineFlag));

  // With a product on the stack, the end of mining leads to Carry instead of Idle. The state is
  // worked out from the stack, not restored to a fixed value.
  lab.Load(lab.character, {ProductType::Oil});
  lab.character->SetMining(lab_test::kMineFlag, true);
  lab.character->SetMining(lab_test::kMineFlag, false);
  EXPECT_EQ(lab.stack->state, CharacterProduceState::Carry);
}

TEST(CharacterTest, ArrowHidesOnlyForItsTargetAndByItselfWithinFiveUnits) {
  Lab lab;
  GameObject* arrow = lab.character->arrow.Get();
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_EQ(arrow->transform().parent(), nullptr);  // detached, moves on its own
  GameObject* target = lab.engine.CreateObject("Target");
  // The target stands 20 units ahead, far outside the five units at which the arrow hides itself.
  target->transform().SetPosition(lab.character->transform().position() + Vector3(0.0f, 0.0f, 20.0f));
  GameObject* other = lab.engine.CreateObject("Other");
  lab.character->LookArrow(target);
  EXPECT_TRUE(arrow->activeSelf());
  lab.character->HideArrow(other);
  EXPECT_TRUE(arrow->activeSelf());

  // The arrow glides to the worker and turns towards the target over several steps, so it gets 0.8
  // s to settle before its position and direction are compared.
  lab.Step(40);
  EXPECT_NEAR(math::Distance(arrow->transform().position(), lab.character->transform().position()), 0.0f, 1e-4f);
  EXPECT_NEAR(math::Angle(arrow->transform().forward(), Vector3(0.0f, 0.0f, 1.0f)), 0.0f, 1.0f);
  EXPECT_TRUE(arrow->activeSelf());

  // At 4.9 units the worker is just inside the limit, and a single step is enough to hide the
  // arrow.
  lab.character->transform().SetPosition(target->transform().position() + Vector3(4.9f, 0.0f, 0.0f));
  lab.Step(1);
  EXPECT_FALSE(arrow->activeSelf());
}

TEST(CharacterTest, SpendingMoneyShowsItAtOnceAndWritesNothing) {
  Lab lab;
  game::Config config;
  config.initSoftMoney = 100;
  auto userData = std::make_shared<game::UserData>(*lab.store, "userData", config);
  // This is the saved text before spending. Comparing it at the end proves that SpendSoftMoney
  // changes the balance in memory and leaves saving to its caller.
  const std::string stored = lab.store->GetString("userData");
  auto uiService = std::make_shared<game::UIService>(nullptr);
  uiService->ConstructIdleGameScreen();
  // A balance cannot be -1 here, so the value checked later must have come through the
  // subscription. The screen's view data has to be constructed before anything can subscribe to
  // it.
  int shown = -1;
  uiService->idleGameScreenViewData->softMoney.Subscribe([&](const int& value) { shown = value; });
  // Constructing the worker again swaps in the user data and UI service while keeping the lab's
  // camera, stack and configuration. The money check includes the exact amount: with 70 left, 70
  // would pass and 71 does not.
  lab.character->Construct(lab.camera, lab.stack, userData, uiService, lab.characterConfig);
  EXPECT_TRUE(lab.character->HasSoftMoney(100));
  lab.character->SpendSoftMoney(30);
  EXPECT_EQ(lab.character->SoftMoney(), 70);
  EXPECT_EQ(shown, 70);
  EXPECT_FALSE(lab.character->HasSoftMoney(71));
  EXPECT_EQ(lab.store->GetString("userData"), stored);
}

TEST(CharacterTest, AnimationEventsAreLoggedAndForwarded) {
  Lab lab;
  LogCapture log;
  // An event without listeners does no harm and is still logged. That is why the log counts two
  // events while the listener, added afterwards, hears one.
  lab.character->AnimationEvent("nobody listens");
  std::vector<std::string> heard;
  lab.character->onAnimationEvent.Add([&](const std::string& v) { heard.push_back(v); });
  lab.character->AnimationEvent("Launch");
  EXPECT_EQ(log.Count("AnimationEvent"), 2u);
  EXPECT_EQ(heard, std::vector<std::string>{"Launch"});
}

TEST(CharacterTest, ShowWeaponPopsTheToolOutAndAwayAgain) {
  Lab lab;
  GameObject* tool = lab.engine.CreateObject("Tool", &lab.character->transform());
  // The tool is hidden by a scale of zero, not by switching its object off. ShowWeapon brings it
  // to full size within 0.1 s and back to zero by 0.4 s.
  tool->transform().SetLocalScale(Vector3(0.0f));
  lab.character->weapon = &tool->transform();
  lab.character->ShowWeapon();
  lab.Step(5);  // 0.1 s
  EXPECT_FLOAT_EQ(tool->transform().localScale().x, 1.0f);
  lab.Step(15);  // 0.4 s
  EXPECT_FLOAT_EQ(tool->transform().localScale().x, 0.0f);
}

TEST(CharacterTest, TheFiguresEventsPlayTheirEffects) {
  Lab lab;
  // Pairs each effect field with the handler that should start it, using member pointers so that
  // one loop covers all three. Each effect is checked as silent first, so the handler must be what
  // starts it.
  struct Case {
    Ref<ParticleEffect> game::Character::*effect;
    void (game::Character::*handler)();
  };
  const Case cases[] = {{&game::Character::groundedClouds, &game::Character::IsGrounded},
                        {&game::Character::jumpClouds, &game::Character::IsJump},
                        {&game::Character::attackEffects, &game::Character::IsAttack}};
  for (const Case& c : cases) {
    auto* effect = lab.engine.CreateObject("Effect", &lab.character->transform())->AddComponent<ParticleEffect>();
    lab.character->*c.effect = effect;
    EXPECT_FALSE(effect->isPlaying());
    (lab.character->*c.handler)();
    EXPECT_TRUE(effect->isPlaying());
  }
}

TEST(CharacterTest, DustRisesOnlyWhileWalking) {
  Lab lab;
  ParticleSettings stream;
  // A looping stream does not end by itself, so when it stops the worker must have stopped it. A
  // deflection of 0.1 is still inside the dead zone and raises no dust.
  stream.loop = true;
  stream.rateOverTime = 10.0f;
  auto* dust = lab.engine.CreateObject("Dust", &lab.character->transform())->AddComponent<ParticleEffect>(stream);
  lab.character->dustClouds = dust;
  lab.input->SetJoystickAxes(Vector2(0.0f, 0.1f));
  lab.Step(2);
  EXPECT_FALSE(dust->isPlaying());
  lab.input->SetJoystickAxes(Vector2(0.0f, 0.8f));
  lab.Step(2);
  EXPECT_TRUE(dust->isPlaying());
  lab.input->SetJoystickAxes(Vector2(0.0f));
  lab.Step(2);
  EXPECT_FALSE(dust->isPlaying());
}
