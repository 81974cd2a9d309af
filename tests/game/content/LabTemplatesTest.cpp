/*
 * Instantiates the lab's templates and checks that the products, deposits, buildings, bin and
 * worker they give come out with their parts connected. Each test builds its own engine and
 * registers the templates before it instantiates any; where a ContentService is used, it is filled
 * before it is asked for prefabs. The spawning test sends recipes through a config into
 * PlacesFactory, compares the resulting stations with a plain copy of the same template, then lets
 * a worker deliver to one of them. The last test plays the worker's animations over simulated time
 * and collects the events they raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/data/ContentService.hpp"
#include "game/lab/Carryable.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/CharacterProductsData.hpp"
#include "game/lab/Garbage.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "tests/support/TestSupport.hpp"

namespace {

using game::ProductType;
namespace content = game::content;

// Fifty steps make one simulated second, and the step counts below are chosen for that: 60 steps
// are 1.2 seconds, 100 are two. Changing this value changes how many swings the mining check sees.
constexpr float kDt = 0.02f;

const ProductType kKinds[] = {ProductType::Oil,        ProductType::Saltpeter, ProductType::RedOre, ProductType::Fuel,
                              ProductType::Cannonball, ProductType::TNT,       ProductType::Warhead};

// Decides by the enum's number, so the tests depend on raw kinds being numbered below 50 and made
// ones from 50 up.
bool IsRaw(ProductType type) { return static_cast<int>(type) < 50; }

TEST(LabTemplatesTest, EveryKindHasItsItemAndOnlyRawOnesLieFree) {
  engine::Engine engine;
  content::RegisterLabTemplates(engine);
  auto* service = engine.CreateObject("Content")->AddComponent<game::ContentService>();
  content::FillContent(*service);
  EXPECT_EQ(service->moneyPrefab, content::kCoinTemplate);
  EXPECT_NE(engine.Instantiate(service->moneyPrefab), nullptr);
  for (ProductType type : kKinds) {
    const game::ProductContentItem* item = service->ContentFor(type);
    // Stops the test here because the item is dereferenced on the next line; the number is printed
    // since the enum has no name to show.
    ASSERT_NE(item, nullptr) << static_cast<int>(type);
    engine::GameObject* object = engine.Instantiate(item->prefab);
    ASSERT_NE(object, nullptr) << item->prefab;
    auto* product = object->GetComponent<game::Product>();
    ASSERT_NE(product, nullptr) << item->prefab;
    EXPECT_EQ(product->type, type);
    EXPECT_GT(product->height, 0.1f);
    auto* loose = object->GetComponent<game::Carryable>();
    // Compares both ways: a raw kind without a Carryable fails, and so does a made kind that has
    // one.
    EXPECT_EQ(loose != nullptr, IsRaw(type)) << item->prefab;
    if (loose) {
      // Must come before the front() call below, which is undefined on an empty vector.
      ASSERT_FALSE(loose->collidersProduct.empty());
      EXPECT_TRUE(loose->collidersProduct.front()->isTrigger);
      EXPECT_TRUE(loose->rbProduct);
      // The Carryable has to point at the Product of this very instance, not at one belonging to
      // the template or to another copy.
      EXPECT_EQ(loose->product.Get(), product);
    }
  }
}

TEST(LabTemplatesTest, BuildingsAndDepositsComeWiredForTheirKinds) {
  engine::Engine engine;
  content::RegisterLabTemplates(engine);
  const std::pair<const char*, ProductType> deposits[] = {{content::kOilDepositTemplate, ProductType::Oil},
                                                          {content::kSaltpeterDepositTemplate, ProductType::Saltpeter},
                                                          {content::kRedOreDepositTemplate, ProductType::RedOre}};
  for (const auto& [name, type] : deposits) {
    auto* deposit = engine.Instantiate(name)->GetComponent<game::ProductDeposits>();
    ASSERT_NE(deposit, nullptr) << name;
    EXPECT_EQ(deposit->type, type);
    EXPECT_FALSE(deposit->parts.empty());
    EXPECT_TRUE(deposit->eventsProvider);
    EXPECT_FALSE(deposit->animationBoolName.empty());
  }
  // The kinds stand in station order because the loop below compares by index: the warhead factory
  // must have TNT at 0 and Cannonball at 1.
  const std::pair<const char*, std::vector<ProductType>> buildings[] = {
      {content::kFuelFactoryTemplate, {ProductType::Oil}},
      {content::kTntFactoryTemplate, {ProductType::Saltpeter}},
      {content::kCannonballFactoryTemplate, {ProductType::RedOre}},
      {content::kWarheadFactoryTemplate, {ProductType::TNT, ProductType::Cannonball}}};
  for (const auto& [name, inputs] : buildings) {
    auto* place = engine.Instantiate(name)->GetComponent<game::ProducePlace>();
    ASSERT_NE(place, nullptr) << name;
    // Equal sizes are a precondition of the loop, which indexes both lists with the same i.
    ASSERT_EQ(place->consumePlaces.size(), inputs.size()) << name;
    for (size_t i = 0; i < inputs.size(); ++i) {
      EXPECT_EQ(place->consumePlaces[i]->consumeTypes, std::vector<ProductType>{inputs[i]});
      EXPECT_EQ(place->consumePlaces[i]->productPlacePoints.size(), 10u);
    }
    ASSERT_TRUE(place->distributePlace);
    EXPECT_EQ(place->distributePlace->productPlacePoints.size(), 10u);
    EXPECT_TRUE(place->infoCanvas && place->infoText && place->triggerEventsProvider && place->producePlaceAnimator);
  }
  auto* bin = engine.Instantiate(content::kGarbageBinTemplate)->GetComponent<game::Garbage>();
  ASSERT_NE(bin, nullptr);
  EXPECT_TRUE(bin->provider && bin->timerCanvas && bin->timerText && bin->jumpPoint && bin->view);
}

// One building template serves recipes of any depth: spawned for a place, it has one input station
// per kind of that place's recipe, in the recipe's order, with the output at the row's right end,
// and a recipe like the template's own keeps the template's stations.
TEST(LabTemplatesTest, ASpawnedBuildingHasAnInputStationForEachKindOfItsRecipe) {
  engine::Engine engine;
  content::RegisterLabTemplates(engine);
  auto* service = engine.CreateObject("Content")->AddComponent<game::ContentService>();
  content::FillContent(*service);
  // The amounts in a recipe do not affect the stations: two Fuel, one Saltpeter and one Oil still
  // give three stations, one per kind.
  struct Case {
    const char* templateName;
    std::vector<game::PriceItem> recipe;
    std::vector<ProductType> stations;
  };
  // Against the template's own stations, the cases in turn keep the single one, add a second, go
  // from one to three with the kinds changed, shrink from two to one, and have none at all.
  const Case cases[] = {
      {content::kCannonballFactoryTemplate, {{ProductType::RedOre, 1}}, {ProductType::RedOre}},
      {content::kCannonballFactoryTemplate,
       {{ProductType::RedOre, 1}, {ProductType::TNT, 1}},
       {ProductType::RedOre, ProductType::TNT}},
      {content::kTntFactoryTemplate,
       {{ProductType::Fuel, 2}, {ProductType::Saltpeter, 1}, {ProductType::Oil, 1}},
       {ProductType::Fuel, ProductType::Saltpeter, ProductType::Oil}},
      {content::kWarheadFactoryTemplate, {{ProductType::Cannonball, 1}}, {ProductType::Cannonball}},
      {content::kOilFactoryTemplate, {}, {}},
  };
  game::Config config;
  for (size_t i = 0; i < std::size(cases); ++i) {
    game::ProducePlaceConfig place;
    // The ids run from Place0 to Place4. Template names would not do as ids, since the first two
    // cases share the cannonball factory.
    place.id = "Place" + std::to_string(i);
    place.placePrefab = cases[i].templateName;
    place.pricePerItem.items = cases[i].recipe;
    place.speedLevelItems = {{0, 1.0f}};
    place.placesLevelItems = {{0, 1}};
    config.producePlaceConfigs.push_back(place);
  }
  // Only the content and the configs are supplied; spawning and looking up places must work here
  // with the other six arguments null.
  auto factory = std::make_shared<game::PlacesFactory>(service, std::make_shared<game::ConfigsService>(config),
                                                       nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Sized once and never grown, because the factory is handed pointers to the elements and a
  // reallocation would leave them dangling.
  std::vector<game::ProducePlaceData> records(std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    records[i].id = config.producePlaceConfigs[i].id;
    // An untouched copy of the template, the reference for case 0. It stays in the scene, so its
    // stations are part of the count at the end.
    const auto* fresh = engine.Instantiate(c.templateName)->GetComponent<game::ProducePlace>();
    game::ProducePlace* place =
        factory->SpawnProducePlace(&records[i], c.templateName, engine::Vector3(20.0f * i, 0.0f, 0.0f), {});
    ASSERT_NE(place, nullptr) << c.templateName;
    std::vector<ProductType> kinds;
    // Starts below any real position so that the first station passes; afterwards it holds the x
    // of the station before. With an empty recipe it keeps this value and the check on the output
    // passes trivially.
    float right = -1e9f;
    for (const auto& station : place->consumePlaces) {
      ASSERT_TRUE(station) << c.templateName;
      ASSERT_EQ(station->consumeTypes.size(), 1u);
      kinds.push_back(station->consumeTypes.front());
      EXPECT_GT(station->transform().localPosition().x, right) << c.templateName << ": left to right";
      right = station->transform().localPosition().x;
      EXPECT_TRUE(station->gameObject().activeInHierarchy());
    }
    // Comparing whole vectors checks the number, the kinds and the order of the stations at once.
    EXPECT_EQ(kinds, c.stations) << c.templateName << ", case " << i;
    EXPECT_GT(place->distributePlace->transform().localPosition().x, right) << c.templateName;
    if (i == 0) {  // the template's own recipe: its stations as they were
      ASSERT_EQ(fresh->consumePlaces.size(), 1u);
      EXPECT_EQ(place->consumePlaces.front()->transform().localPosition(),
                fresh->consumePlaces.front()->transform().localPosition());
      EXPECT_EQ(place->distributePlace->transform().localPosition(), fresh->distributePlace->transform().localPosition());
    }
    // The factory's lookup by id and kind must find every station of the recipe, including those
    // the template did not have.
    for (ProductType kind : c.stations) {
      game::ConsumePlace* found = nullptr;
      EXPECT_TRUE(factory->TryGetConsumePlaceOfType(records[i].id, kind, found)) << c.templateName;
    }
  }
  // A worker carrying TNT into the new TNT station of the cannonball factory unloads it there.
  game::ProducePlace* cannonballs = nullptr;
  // Record 1 is the case with RedOre and TNT, whose TNT station is not in the template.
  ASSERT_TRUE(factory->TryGePlaceById(records[1].id, cannonballs));
  game::ConsumePlace* tnt = cannonballs->PlaceFor(ProductType::TNT);
  ASSERT_NE(tnt, nullptr);
  auto* worker = engine.Instantiate(content::kWorkerTemplate)->GetComponent<game::Character>();
  auto stack = std::make_shared<game::CharacterProductsData>();
  stack->maxCarryAmount = 5;
  worker->Construct(nullptr, stack, nullptr, nullptr, game::CharacterConfig{});
  worker->Carry(engine.Instantiate(content::ProductTemplateName(ProductType::TNT))->GetComponent<game::Product>(), 0.1f);
  // Multiplying by (1, 0, 1) keeps x and z and sets the height to 0, so the worker stands on the
  // ground at the station's provider.
  worker->transform().SetPosition(tnt->provider->transform().position() * engine::Vector3(1.0f, 0.0f, 1.0f));
  testing_support::Step(engine, 60, kDt);
  // The unit has to arrive at the station and leave the worker's stack; checking both sides
  // catches a product that is copied or lost on the way.
  EXPECT_EQ(tnt->productsAmount, 1);
  EXPECT_TRUE(stack->carriedProducts.empty());

  // The stations the template built and the recipe did not want are gone at the frame's end.
  engine.Frame(kDt);
  // The expected total is 12: seven stations in the spawned buildings and five in the fresh
  // copies. The warhead factory counts one in the first sum and two in the second, as its recipe
  // here has a single kind.
  int stations = 0;
  for (const auto& object : engine.activeScene().objects()) {
    if (auto* station = object->GetComponent<game::ConsumePlace>()) stations += station->enabled() ? 1 : 0;
  }
  // Each case's spawned building plus the fresh template next to it.
  EXPECT_EQ(stations, (1 + 2 + 3 + 1 + 0) + (1 + 1 + 1 + 2 + 0));
}

TEST(LabTemplatesTest, TheWorkersButtonPressRaisesLaunchAndItsClipsTheirOwnEvents) {
  engine::Engine engine;
  engine::LogCapture quiet;
  content::RegisterLabTemplates(engine);
  auto* worker = engine.Instantiate(content::kWorkerTemplate)->GetComponent<game::Character>();
  ASSERT_NE(worker, nullptr);
  auto stack = std::make_shared<game::CharacterProductsData>();
  stack->maxCarryAmount = 5;
  worker->Construct(nullptr, stack, nullptr, nullptr, game::CharacterConfig{});
  std::vector<std::string> heard;
  worker->onAnimationEvent.Add([&](const std::string& v) { heard.push_back(v); });
  testing_support::Step(engine, 5, kDt);
  EXPECT_TRUE(heard.empty());  // standing raises nothing

  worker->animator->SetTrigger(content::kPressButtonTrigger);
  // 1.6 seconds have to be enough for the press to play out, since the worker must be back in Idle
  // afterwards. Comparing the whole list also catches a Launch raised twice.
  testing_support::Step(engine, 80, kDt);
  EXPECT_EQ(heard, std::vector<std::string>{"Launch"});
  EXPECT_TRUE(worker->animator->IsInState("Idle"));

  heard.clear();
  worker->SetMining(content::kMineRedOreFlag, true);
  testing_support::Step(engine, 100, kDt);  // two seconds: two swings of one second
  EXPECT_EQ(heard.size(), 2u);
  worker->SetMining(content::kMineRedOreFlag, false);
  // Two more seconds with the flag off would be time for two more swings, so an unchanged count
  // shows that mining really stopped.
  testing_support::Step(engine, 100, kDt);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
