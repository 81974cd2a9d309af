#pragma once
// The lab's places factory: creates the buildings at run time and the loose items (product items
// and coins) that the places throw around. One plain object per lab scene, made by the lab's
// composition root.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/core/SceneTransition.hpp"
#include "game/data/ContentService.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Product.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"

namespace game {

class AutomatizationItem;
class Character;
class ConsumePlace;
class DistributePlace;
class FollowCamera;
class ProducePlace;
class ProductDeposits;
class RocketConstructor;
class RockerUpgrader;

class PlacesFactory : public std::enable_shared_from_this<PlacesFactory> {
 public:
  PlacesFactory(ContentService* contentService, std::shared_ptr<ConfigsService> configsService,
                std::shared_ptr<PlaceUpgrader> placeUpgrader, std::shared_ptr<RockerUpgrader> rockerUpgrader,
                std::shared_ptr<UserData> userData, std::shared_ptr<RocketData> rocketData, FollowCamera* followCamera,
                Character* character);

  // Tags of the building templates (Engine::TagTemplate): what a template builds. A template with
  // none of them is a rocket object (a rocket, its constructor and its launcher).
  static constexpr const char* kProducePlaceTag = "ProducePlace";
  static constexpr const char* kDepositTag = "ProductDeposits";
  static constexpr const char* kAutomationTag = "AutomatizationItem";
  static constexpr float kGrowInSeconds = 0.25f;

  // Buildings: each is instantiated from its template at the pose, constructed and grown in from
  // zero scale. Null (and a log line) when the template builds nothing of the kind.
  ProducePlace* SpawnProducePlace(ProducePlaceData* producePlaceData, const std::string& prefab,
                                  const engine::Vector3& position, const engine::Quaternion& rotation);
  ProductDeposits* SpawnDepositPlace(const std::string& prefab, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
  AutomatizationItem* SpawnAutomatizationItem(ProducePlaceData* producePlaceData, const std::string& prefab,
                                              const engine::Vector3& position, const engine::Quaternion& rotation);
  game::RocketConstructor* SpawnRocket(ProducePlaceData* producePlaceData, const ProducePlaceConfig& config,
                                       const std::string& prefab, const engine::Vector3& position,
                                       const engine::Quaternion& rotation);
  // Raises the saved rocket level by one step when it is below level, and adds a segment.
  void UpgradeRocket(int level);

  bool TryGePlaceById(const std::string& placeId, ProducePlace*& place) const;
  bool TryGetConsumePlaceOfType(const std::string& placeId, ProductType type, ConsumePlace*& place) const;
  bool TryGetDistributePlaceOfType(const std::string& placeId, ProductType type, DistributePlace*& place) const;
  game::RocketConstructor* RocketConstructor() const { return rocketConstructor.Get(); }

  // A new item of the first content entry of that kind, where the template puts it; null (and a
  // log line) for a kind without an entry.
  Product* JustSpawnProduct(ProductType type);
  // A new coin, or null (and a log line) when the content names none.
  engine::GameObject* JustSpawnMoneyPrefab();

  engine::Ref<ContentService> contentService;
  std::shared_ptr<ConfigsService> configsService;
  std::shared_ptr<PlaceUpgrader> placeUpgrader;
  std::shared_ptr<RockerUpgrader> rockerUpgrader;
  std::shared_ptr<UserData> userData;
  std::shared_ptr<RocketData> rocketData;
  engine::Ref<FollowCamera> followCamera;
  // The lab's wipe, which closes over a rocket that lifts off; set by the lab.
  engine::Ref<SceneTransition> sceneTransition;
  engine::Ref<Character> character;
  std::map<std::string, engine::Ref<ProducePlace>> places;
  engine::Ref<game::RocketConstructor> rocketConstructor;

 private:
  engine::Engine* World() const;
  engine::GameObject* Build(const std::string& prefab, const engine::Vector3& position,
                            const engine::Quaternion& rotation);
  void GrowIn(engine::GameObject& building);
};

}  // namespace game
