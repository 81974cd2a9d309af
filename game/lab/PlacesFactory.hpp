#pragma once
// The lab's places factory: creates the buildings at run time and the loose items (product items
// and coins) that the places throw around. One plain object per lab scene, made by the lab's
// composition root.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "game/data/ContentService.hpp"
#include "game/data/RocketData.hpp"
#include "game/data/UserData.hpp"
#include "game/lab/Product.hpp"
#include "game/upgrades/PlaceUpgrader.hpp"

namespace game {

class Character;
class FollowCamera;
class ProducePlace;
class RocketConstructor;
class RockerUpgrader;

class PlacesFactory : public std::enable_shared_from_this<PlacesFactory> {
 public:
  PlacesFactory(ContentService* contentService, std::shared_ptr<ConfigsService> configsService,
                std::shared_ptr<PlaceUpgrader> placeUpgrader, std::shared_ptr<RockerUpgrader> rockerUpgrader,
                std::shared_ptr<UserData> userData, std::shared_ptr<RocketData> rocketData, FollowCamera* followCamera,
                Character* character);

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
  engine::Ref<Character> character;
  std::map<std::string, engine::Ref<ProducePlace>> places;
  engine::Ref<RocketConstructor> rocketConstructor;
};

}  // namespace game
