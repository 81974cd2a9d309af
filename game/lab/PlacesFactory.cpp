/*
 * Instantiates the lab's buildings and loose items from templates and hands them the shared data
 * and services they work with. A building goes through Build, then its component's Construct, then
 * GrowIn, so it is wired up before its growth starts. Production places are then registered by id,
 * and the TryGet lookups search that map; the rocket's constructor is kept apart for
 * UpgradeRocket. Several buildings receive shared_from_this(), so the factory itself must be owned
 * by a shared_ptr before it spawns them.
 */
#include "game/lab/PlacesFactory.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FollowCamera.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/LiftOff.hpp"
#include "game/lab/ProducePlace.hpp"
#include "game/lab/ProductDeposits.hpp"
#include "game/lab/RocketConstructor.hpp"

namespace game {

PlacesFactory::PlacesFactory(ContentService* contentService, std::shared_ptr<ConfigsService> configsService,
                             std::shared_ptr<PlaceUpgrader> placeUpgrader,
                             std::shared_ptr<RockerUpgrader> rockerUpgrader, std::shared_ptr<UserData> userData,
                             std::shared_ptr<RocketData> rocketData, FollowCamera* followCamera, Character* character)
    : contentService(contentService),
      configsService(std::move(configsService)),
      placeUpgrader(std::move(placeUpgrader)),
      rockerUpgrader(std::move(rockerUpgrader)),
      userData(std::move(userData)),
      rocketData(std::move(rocketData)),
      followCamera(followCamera),
      character(character) {}

// A missing content service and a kind without an entry end the same way, with a log line and
// null. An instance whose template lacks a Product is destroyed again, so no stray object stays in
// the scene; callers must handle the null.
Product* PlacesFactory::JustSpawnProduct(ProductType type) {
  ContentService* content = contentService.Get();
  const ProductContentItem* item = content ? content->ContentFor(type) : nullptr;
  if (!item) {
    engine::Log::Error("no product template for kind " + std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  engine::GameObject* object = content->engine().Instantiate(item->prefab);
  Product* product = object ? object->GetComponent<Product>() : nullptr;
  if (object && !product) {
    engine::Log::Error("the template '" + item->prefab + "' has no product");
    engine::Destroy(object);
  }
  return product;
}

engine::GameObject* PlacesFactory::JustSpawnMoneyPrefab() {
  ContentService* content = contentService.Get();
  if (!content || content->moneyPrefab.empty()) {
    engine::Log::Error("no coin template");
    return nullptr;
  }
  return content->engine().Instantiate(content->moneyPrefab);
}

// The factory is a plain object without an engine of its own, so it borrows one from the content
// service or, failing that, from the character. With neither, Build returns null.
engine::Engine* PlacesFactory::World() const {
  if (ContentService* content = contentService.Get()) return &content->engine();
  if (Character* player = character.Get()) return &player->engine();
  return nullptr;
}

engine::GameObject* PlacesFactory::Build(const std::string& prefab, const engine::Vector3& position,
                                         const engine::Quaternion& rotation) {
  engine::Engine* world = World();
  return world ? world->Instantiate(prefab, position, rotation) : nullptr;
}

void PlacesFactory::GrowIn(engine::GameObject& building) {
  engine::Transform& t = building.transform();
  // The template's own scale has to be read before it is zeroed, since it is the tween's target: a
  // building scaled 1.5 grows from 0 back to 1.5.
  const engine::Vector3 scale = t.localScale();
  t.SetLocalScale(engine::Vector3(0.0f));
  engine::TweenManager& tweens = engine::TweenManager::Of(building.engine());
  tweens.ScaleTo(t, scale, kGrowInSeconds).SetEase(tweens.defaultEase);
}

ProducePlace* PlacesFactory::SpawnProducePlace(ProducePlaceData* producePlaceData, const std::string& prefab,
                                               const engine::Vector3& position, const engine::Quaternion& rotation) {
  // Checked before Build, so a call without data leaves nothing in the scene.
  if (!producePlaceData) return nullptr;
  engine::GameObject* object = Build(prefab, position, rotation);
  ProducePlace* place = object ? object->GetComponentInChildren<ProducePlace>() : nullptr;
  if (!place) {
    engine::Log::Error("the template '" + prefab + "' builds no production place");
    return nullptr;
  }
  const ProducePlaceConfig* config =
      configsService ? configsService->ProducePlaceConfigFor(producePlaceData->id) : nullptr;
  // Stations are fitted before Construct, because Construct switches the slots of whatever
  // consumePlaces holds at that moment. An id without a config skips the fitting and is
  // constructed with a default ProducePlaceConfig.
  if (config && place->fitStationsToRecipe) place->fitStationsToRecipe(*place, config->pricePerItem);
  place->Construct(shared_from_this(), producePlaceData, config ? *config : ProducePlaceConfig{}, placeUpgrader,
                   followCamera.Get());
  if (DistributePlace* output = place->distributePlace.Get()) output->Construct();
  // Construct switches the slots of inputs and output alike but rechecks only the output, so the
  // inputs get their check here, once their active slots are settled.
  for (const auto& input : place->consumePlaces) {
    if (input) input->CheckEmptyPlaces();
  }
  GrowIn(*object);
  // emplace keeps the first entry for an id. A second place with the same id is still built and
  // returned, but lookups by that id go on finding the first.
  if (!places.emplace(producePlaceData->id, place).second) {
    engine::Log::Error("a second production place with the id '" + producePlaceData->id + "'");
  }
  return place;
}

ProductDeposits* PlacesFactory::SpawnDepositPlace(const std::string& prefab, const engine::Vector3& position,
                                                  const engine::Quaternion& rotation) {
  engine::GameObject* object = Build(prefab, position, rotation);
  ProductDeposits* deposit = object ? object->GetComponentInChildren<ProductDeposits>() : nullptr;
  if (!deposit) {
    engine::Log::Error("the template '" + prefab + "' builds no deposit");
    return nullptr;
  }
  deposit->Construct(shared_from_this());
  GrowIn(*object);
  return deposit;
}

AutomatizationItem* PlacesFactory::SpawnAutomatizationItem(ProducePlaceData*, const std::string& prefab,
                                                           const engine::Vector3& position,
                                                           const engine::Quaternion& rotation) {
  engine::GameObject* object = Build(prefab, position, rotation);
  AutomatizationItem* arm = object ? object->GetComponentInChildren<AutomatizationItem>() : nullptr;
  if (!arm) {
    engine::Log::Error("the template '" + prefab + "' builds no automation arm");
    return nullptr;
  }
  arm->Construct(*this);
  GrowIn(*object);
  return arm;
}

// The rocket is constructed before the constructor component that receives it. A template without
// a Rocket passes null on, and one without a launcher or lift-off skips that wiring; only a
// missing constructor component makes the call fail.
game::RocketConstructor* PlacesFactory::SpawnRocket(ProducePlaceData*, const ProducePlaceConfig& config,
                                                    const std::string& prefab, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
  engine::GameObject* object = Build(prefab, position, rotation);
  if (!object) return nullptr;
  Rocket* rocket = object->GetComponentInChildren<Rocket>(true);
  if (rocket) rocket->Construct(rocketData);
  game::RocketConstructor* constructor = object->GetComponentInChildren<game::RocketConstructor>(true);
  if (!constructor) {
    engine::Log::Error("the template '" + prefab + "' builds no rocket constructor");
    return nullptr;
  }
  rocketConstructor = constructor;
  constructor->Construct(rocket, config, userData, rockerUpgrader, followCamera.Get(), character.Get());
  if (Launcher* launcher = object->GetComponentInChildren<Launcher>(true)) launcher->Construct(rocketData, userData);
  if (LiftOff* liftOff = object->GetComponentInChildren<LiftOff>(true)) {
    // Both references are copied at this moment, so the lab has to set sceneTransition before the
    // rocket is spawned; a wipe set later does not reach this lift-off.
    liftOff->followCamera = followCamera;
    liftOff->wipe = sceneTransition;
  }
  GrowIn(*object);
  return constructor;
}

void PlacesFactory::UpgradeRocket(int level) {
  // The level argument is a ceiling, not a target: with a saved level of 2, a call with 5 raises
  // it to 3, and a call with 2 changes nothing. The new level is saved before the segment is
  // added.
  if (!userData || userData->rocketLevel >= level) return;
  userData->rocketLevel += 1;
  userData->Save();
  // Without a rocket yet, the rocket builds the raised level's segments when it is spawned.
  if (game::RocketConstructor* constructor = rocketConstructor.Get()) constructor->AddSegment();
}

// The out parameter is written in either case: null for an unknown id, and also for a known id
// whose reference no longer gives a place. The return value says the same as the pointer.
bool PlacesFactory::TryGePlaceById(const std::string& placeId, ProducePlace*& place) const {
  const auto it = places.find(placeId);
  place = it == places.end() ? nullptr : it->second.Get();
  return place != nullptr;
}

bool PlacesFactory::TryGetConsumePlaceOfType(const std::string& placeId, ProductType type, ConsumePlace*& place) const {
  place = nullptr;
  ProducePlace* producer = nullptr;
  if (!TryGePlaceById(placeId, producer)) return false;
  // The first station that accepts the kind wins, so the order of consumePlaces matters when two
  // accept the same one.
  for (const auto& input : producer->consumePlaces) {
    if (input && input->Accepts(type)) {
      place = input.Get();
      return true;
    }
  }
  return false;
}

bool PlacesFactory::TryGetDistributePlaceOfType(const std::string& placeId, ProductType type,
                                                DistributePlace*& place) const {
  place = nullptr;
  ProducePlace* producer = nullptr;
  // A place has a single output, so asking it for any kind other than the one it produces fails
  // even when the id is right.
  if (!TryGePlaceById(placeId, producer) || producer->ProducedType() != type) return false;
  place = producer->distributePlace.Get();
  return place != nullptr;
}

}  // namespace game
