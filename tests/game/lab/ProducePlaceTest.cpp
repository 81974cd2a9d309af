/*
 * Runs a production station between an input and an output station and checks its cycle: wait for
 * ingredients, workers or a free slot, take the ingredients, run the timer, put out the product.
 * FactoryLab wires the three together with an upgrader and a follow camera. A test raises a level
 * in the shared data and then sends the notice that makes the place read it. The last tests cover
 * the recipe text and the bubble, on buildings put together by hand because they need a canvas.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/ProducePlace.hpp"
#include "tests/game/lab/LabFixture.hpp"

using namespace engine;
using game::ProcessState;
using game::ProductType;
using lab_test::Lab;

namespace {

const Vector3 kInputAt(0.0f, 0.0f, 0.0f);
const Vector3 kOutputAt(10.0f, 0.0f, 0.0f);
const Vector3 kAway(-50.0f, 0.0f, 0.0f);

// A recipe of the given number of Oil for one Fuel; zero leaves the recipe empty, which makes a
// place that produces from nothing.
game::ProducePlaceConfig FuelConfig(int oilPerFuel = 2) {
  game::ProducePlaceConfig config;
  config.id = "FuilFactory1";
  config.produceProductType = ProductType::Fuel;
  if (oilPerFuel > 0) config.pricePerItem.items.push_back({ProductType::Oil, oilPerFuel});
  // The second number is what the level gives: 1.0 s per product at level 0, 0.5 s at level 1.
  config.speedLevelItems = {{0, 1.0f}, {60, 0.5f}};
  // Two open slots at level 0, four at level 1.
  config.placesLevelItems = {{0, 2}, {50, 4}};
  config.animationBoolName = "Work";
  return config;
}

struct FactoryLab : Lab {
  game::ProducePlace* place = nullptr;
  game::ConsumePlace* input = nullptr;
  game::DistributePlace* output = nullptr;
  // Handed to the place by address, so a level written here is what the place finds when the next
  // notice arrives.
  game::ProducePlaceData data;
  std::shared_ptr<game::PlaceUpgrader> upgrader = std::make_shared<game::PlaceUpgrader>();
  game::FollowCamera* followCamera = nullptr;

  explicit FactoryLab(const game::ProducePlaceConfig& config = FuelConfig()) {
    followCamera = camera->gameObject().AddComponent<game::FollowCamera>();
    // Both stations start with all four slots open; constructing the place at level 0 then closes
    // two on each side.
    input = MakeConsumePlace(kInputAt, {ProductType::Oil}, 4, 4);
    output = MakeDistributePlace(kOutputAt, 4, 4);
    GameObject* building = engine.CreateObject("Fuel factory");
    building->transform().SetPosition(Vector3(5.0f, 0.0f, 5.0f));
    place = building->AddComponent<game::ProducePlace>();
    place->consumePlaces.emplace_back(input);
    place->distributePlace = output;
    data.id = config.id;
    place->Construct(factory, &data, config, upgrader, followCamera);
    // These two calls have to follow the place's Construct, which has just changed how many slots
    // are open.
    output->Construct();
    input->CheckEmptyPlaces();
  }
  // Puts Oil straight into the input station, with no worker involved.
  void Feed(int count) {
    for (int i = 0; i < count; ++i) input->TryPlaceProduct(MakeHeldProduct(ProductType::Oil));
  }
  int Outputs() const {
    int n = 0;
    for (const auto& s : output->productPlacePoints) n += s->HasProduct() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST(ProducePlaceTest, WaitsForTheWholeRecipeThenTakesItAndMakesTheOutputAfterItsDuration) {
  FactoryLab lab;
  lab.Feed(1);
  lab.Step(1);
  EXPECT_EQ(lab.place->processState, ProcessState::WaitForResources);
  lab.Feed(1);
  lab.Step(1);
  EXPECT_EQ(lab.place->processState, ProcessState::Process);
  // The ingredients are taken when the cycle starts, not when the product appears.
  EXPECT_EQ(lab.input->productsAmount, 0);
  // Starts at one because the step that entered Process already belongs to the cycle.
  int frames = 1;
  while (lab.Outputs() == 0 && frames < 200) {
    lab.Step(1);
    ++frames;
  }
  // One second of timer at 0.02 s a frame, and the product comes on the frame that begins at zero.
  EXPECT_GE(frames, 51);
  EXPECT_LE(frames, 52);
  // Idle lasts a single frame, after which the place looks for the next set of ingredients.
  EXPECT_EQ(lab.place->processState, ProcessState::Idle);
  lab.Step(1);
  EXPECT_EQ(lab.place->processState, ProcessState::WaitForResources);
  auto slot = lab.output->productPlacePoints[0];
  EXPECT_EQ(slot->product->type, ProductType::Fuel);
  // 0.6 s for the product to finish its move; at rest it sits at the slot's own origin.
  lab.Step(30);
  EXPECT_NEAR(math::Magnitude(slot->product->transform().localPosition()), 0.0f, 1e-4f);
}

TEST(ProducePlaceTest, WithTheOutputFullItKeepsItsInputsUntilAProductIsTakenAway) {
  FactoryLab lab;
  // Fills both open slots before any Oil arrives, so the recipe is complete while there is no room
  // for the result.
  for (int i = 0; i < 2; ++i) lab.output->SpawnToEmptySpace(lab.MakeHeldProduct(ProductType::Fuel), kOutputAt);
  lab.Feed(2);
  lab.Step(3);
  EXPECT_EQ(lab.place->processState, ProcessState::WaitEmptyPlaceForProduct);
  // Ingredients stay in the input until there is room, so a blocked place does not use them up.
  EXPECT_EQ(lab.input->productsAmount, 2);
  lab.MoveTo(lab.character, kOutputAt);
  // Standing at the output, the worker picks up one Fuel and so frees a slot.
  lab.StepUntil([&] { return lab.stack->currentCarryAmount == 1; }, 10);
  lab.Step(1);  // the same frame or the next, by the order the two update in
  EXPECT_EQ(lab.place->processState, ProcessState::Process);
  EXPECT_EQ(lab.input->productsAmount, 0);
}

TEST(ProducePlaceTest, ARecipeKindNoStationTakesKeepsItWaiting) {
  game::ProducePlaceConfig config = FuelConfig();
  // The only input station accepts Oil, so this part of the recipe can never be met however much
  // Oil is fed.
  config.pricePerItem.items.push_back({ProductType::Saltpeter, 1});
  FactoryLab lab(config);
  lab.Feed(4);
  lab.Step(5);
  EXPECT_EQ(lab.place->processState, ProcessState::WaitForResources);
  EXPECT_EQ(lab.place->PlaceFor(ProductType::Saltpeter), nullptr);
}

TEST(ProducePlaceTest, AnEmptyRecipeProducesOneProductPerDurationWhileThereIsRoom) {
  FactoryLab lab(FuelConfig(0));
  // 160 frames, 3.2 s, is time for about three cycles, so stopping at two products comes from the
  // slots and not from the clock.
  lab.Step(50 * 3 + 10);
  EXPECT_EQ(lab.Outputs(), 2);  // two open slots
  EXPECT_EQ(lab.place->processState, ProcessState::WaitEmptyPlaceForProduct);
}

TEST(ProducePlaceTest, ARawKindMadeByAPumpStaysInItsSlotsInsteadOfTimingOutLikeALooseItem) {
  game::ProducePlaceConfig pump = FuelConfig(0);
  pump.produceProductType = ProductType::Oil;  // its template is the deposit's, made to lie loose
  FactoryLab lab(pump);
  lab.Step(50 * 3 + 10);
  ASSERT_EQ(lab.Outputs(), 2);
  lab.Step(50 * 20);  // far past a loose item's life
  EXPECT_EQ(lab.Outputs(), 2);
  // The lab's Oil template adds a Carryable, so finding none here shows that it was removed on the
  // way to the slot.
  for (const auto& slot : lab.output->productPlacePoints) {
    if (slot->HasProduct()) EXPECT_EQ(slot->product->GetComponent<game::Carryable>(), nullptr);
  }
  EXPECT_EQ(lab.place->processState, ProcessState::WaitEmptyPlaceForProduct);
}

TEST(ProducePlaceTest, RequiredWorkersThatNobodyRegistersKeepItWaiting) {
  game::ProducePlaceConfig config = FuelConfig(0);
  // The lab has a worker, but he is not in the place's workers list, and only that list counts.
  config.necessaryWorkersAmount = 1;
  FactoryLab lab(config);
  lab.Step(200);
  EXPECT_EQ(lab.place->processState, ProcessState::WaitWorkers);
  EXPECT_EQ(lab.Outputs(), 0);
}

TEST(ProducePlaceTest, RegisteredWorkersAreSetWorkingWhileItProduces) {
  FactoryLab lab(FuelConfig(0));
  // Registered by hand, since nothing in the lab adds a worker to a place.
  lab.place->workers.emplace_back(lab.character);
  lab.Step(1);
  EXPECT_EQ(lab.stack->state, game::CharacterProduceState::Work);
  EXPECT_TRUE(lab.character->animator->GetBool("Work"));
  // Four seconds: two products fill both slots, production stops and the worker is released.
  lab.Step(200);  // output full
  EXPECT_EQ(lab.stack->state, game::CharacterProduceState::Idle);
  EXPECT_FALSE(lab.character->animator->GetBool("Work"));
}

TEST(ProducePlaceTest, ASpeedUpgradeLeavesTheRunningCycleAndShortensTheNext) {
  FactoryLab lab(FuelConfig(0));
  lab.Step(10);  // 0.2 s into a one-second cycle
  // Set before the notice, which names the place and the parameter but not the new level.
  lab.data.speedLevel = 1;
  lab.upgrader->onPlaceUpgrade.Invoke("FuilFactory1", game::ParameterForUpgrade::Speed);
  EXPECT_FLOAT_EQ(lab.place->currentDurationForItem, 1.0f);
  // 0.52 s, just past the half second.
  lab.Step(26);  // the change applies 0.5 s into the presentation
  EXPECT_FLOAT_EQ(lab.place->currentDurationForItem, 0.5f);
  // 36 frames, 0.72 s, into the cycle. Had the new half-second duration been applied to the
  // running cycle, a product would be out by now.
  EXPECT_EQ(lab.Outputs(), 0);
  lab.StepUntil([&] { return lab.Outputs() == 1; }, 20);
  const auto firstAt = lab.engine.time().frameCount;
  EXPECT_GE(firstAt, 50);
  lab.StepUntil([&] { return lab.Outputs() == 2; }, 60);
  const auto gap = lab.engine.time().frameCount - firstAt;
  // Half a second is 25 frames; the rest are the frames spent between one cycle and the next.
  EXPECT_GE(gap, 26);
  EXPECT_LE(gap, 28);
}

TEST(ProducePlaceTest, APlacesUpgradeOpensTheNewSlotsHalfASecondIntoTheShow) {
  FactoryLab lab;
  GameObject* before = &lab.camera->gameObject();
  // Gives the camera something to come back to, which the last line checks.
  lab.followCamera->target = &before->transform();
  EXPECT_FALSE(lab.input->productPlacePoints[2]->IsActive());
  lab.data.placesLevel = 1;
  lab.upgrader->onPlaceUpgrade.Invoke("FuilFactory1", game::ParameterForUpgrade::Places);
  EXPECT_EQ(lab.followCamera->target.Get(), &lab.place->transform());
  // 24 frames are 0.48 s and the two below make 0.52 s, so the checks stand on either side of the
  // half second.
  lab.Step(24);
  EXPECT_FALSE(lab.output->productPlacePoints[2]->IsActive());
  lab.Step(2);
  EXPECT_TRUE(lab.input->productPlacePoints[3]->IsActive());
  EXPECT_TRUE(lab.output->productPlacePoints[3]->IsActive());
  // 91 frames since the notice, 1.82 s: the show is over and the old target is back.
  lab.Step(65);
  EXPECT_EQ(lab.followCamera->target.Get(), &before->transform());
}

TEST(ProducePlaceTest, ANotificationForAnotherPlaceIsIgnoredAndADisabledPlaceHearsNothing) {
  FactoryLab lab;
  lab.data.placesLevel = 1;
  lab.upgrader->onPlaceUpgrade.Invoke("TNTFactory1", game::ParameterForUpgrade::Places);
  // 0.8 s, past the moment when a notice for this place would have opened the slots.
  lab.Step(40);
  EXPECT_FALSE(lab.input->productPlacePoints[2]->IsActive());
  EXPECT_FALSE(lab.followCamera->target);
  lab.place->gameObject().SetActive(false);
  // Disabling the place removes its subscription, so the notice has no listeners left.
  EXPECT_EQ(lab.upgrader->onPlaceUpgrade.Count(), 0u);
}

TEST(ProducePlaceTest, TheRecipeLineShowsTheInputsThenTheOutput) {
  game::Price oil;
  oil.items = {{ProductType::Oil, 1}};
  EXPECT_EQ(game::ProducePlace::RecipeLine(oil, ProductType::Fuel),
            "<space=0.5em><size=120%><sprite index=2><space=-0.3em><size=100%>"
            "= <space=0.5em><size=120%><sprite index=3>");
  game::Price tnt;
  tnt.items = {{ProductType::Saltpeter, 2}, {ProductType::RedOre, 1}};
  // An ingredient is drawn once whatever its amount: two Saltpeter give one icon. A plus sign
  // joins the ingredients and an equals sign comes before the product.
  EXPECT_EQ(game::ProducePlace::RecipeLine(tnt, ProductType::TNT),
            "<space=0.5em><size=120%><sprite index=4><space=-0.3em><size=100%>+"
            "<space=0.5em><size=120%><sprite index=6><space=-0.3em><size=100%>"
            "= <space=0.5em><size=120%><sprite index=5>");
  const std::pair<ProductType, int> icons[] = {
      {ProductType::Oil, 2},        {ProductType::Saltpeter, 4}, {ProductType::RedOre, 6},  {ProductType::Fuel, 3},
      {ProductType::Cannonball, 7}, {ProductType::TNT, 5},       {ProductType::Warhead, 8}, {ProductType::NON, 0}};
  for (const auto& [type, index] : icons) EXPECT_EQ(game::ProducePlace::ProductTypeIconIndex(type), index);
}

TEST(ProducePlaceTest, TheBubbleShowsTheRecipeAndOpensWhileSomeoneStandsNear) {
  Lab lab;
  game::TriggerEventsProvider* near = lab.MakeVolume("Near", Vector3(0.0f), Vector3(4.0f));
  GameObject* building = lab.engine.CreateObject("Building");
  // Switched off until canvas, text and volume are assigned, so the place is first enabled with
  // all three in place.
  building->SetActive(false);
  auto* place = building->AddComponent<game::ProducePlace>();
  GameObject* bubble = lab.engine.CreateObject("Bubble", &building->transform());
  auto* label = lab.engine.CreateObject("Recipe", &bubble->transform())->AddComponent<ui::Label>();
  place->infoCanvas = bubble;
  place->infoText = label;
  place->triggerEventsProvider = near;
  building->SetActive(true);
  game::ProducePlaceData data;
  data.id = "FuilFactory1";
  // Neither an upgrader nor a follow camera is given; the recipe text and the bubble work without
  // them.
  place->Construct(lab.factory, &data, FuelConfig(), nullptr, nullptr);
  EXPECT_FLOAT_EQ(label->fontSize, 270.0f);
  // Sprite 2 is the icon for Oil, the only ingredient in this configuration.
  EXPECT_NE(label->text().find("sprite index=2"), std::string::npos);
  lab.Step(10);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.0f);
  lab.MoveTo(lab.character, Vector3(0.0f));
  // 0.28 s, enough for the bubble to open to its full scale of 0.004.
  lab.Step(14);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.004f);
  lab.MoveTo(lab.character, Vector3(-50.0f, 0.0f, 0.0f));
  lab.Step(10);
  EXPECT_FLOAT_EQ(bubble->transform().localScale().x, 0.0f);
}

// The oil pump makes oil from nothing: standing by it, coming and going, never opens a bubble.
TEST(ProducePlaceTest, APlaceWithoutARecipeNeverOpensItsBubble) {
  Lab lab;
  game::TriggerEventsProvider* near = lab.MakeVolume("Near", Vector3(0.0f), Vector3(4.0f));
  GameObject* building = lab.engine.CreateObject("Oil pump");
  building->SetActive(false);
  auto* place = building->AddComponent<game::ProducePlace>();
  GameObject* bubble = lab.engine.CreateObject("Bubble", &building->transform());
  place->infoCanvas = bubble;
  place->infoText = lab.engine.CreateObject("Recipe", &bubble->transform())->AddComponent<ui::Label>();
  place->triggerEventsProvider = near;
  building->SetActive(true);
  game::ProducePlaceData data;
  data.id = "OilPump1";
  game::ProducePlaceConfig pump = FuelConfig(0);
  pump.produceProductType = ProductType::Oil;
  place->Construct(lab.factory, &data, pump, nullptr, nullptr);
  EXPECT_FALSE(place->HasRecipe());
  lab.Step(10);  // the bubble starts closed (it shrinks away at construction)
  // In, out and in again; the last point is off centre but still inside the volume, which is four
  // units wide.
  for (const Vector3& at : {Vector3(0.0f), kAway, Vector3(0.5f, 0.0f, 0.0f)}) {
    lab.MoveTo(lab.character, at);
    // Checked on each frame, because a bubble that opened briefly and closed again would be missed
    // by one look at the end.
    for (int frame = 0; frame < 30; ++frame) {
      lab.Step(1);
      ASSERT_FLOAT_EQ(bubble->transform().localScale().x, 0.0f) << "frame " << frame;
    }
  }
}
