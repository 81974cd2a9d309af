#include "game/lab/PlacesFactory.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "game/lab/Character.hpp"
#include "game/lab/FollowCamera.hpp"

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

}  // namespace game
