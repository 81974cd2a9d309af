#pragma once
// The lab's designer data: the root configuration, the character's tuning and one configuration
// per place. Loaded once from the assets (ConfigLoader) and never written while the game runs.
#include <string>
#include <vector>

#include "game/data/ProductType.hpp"

namespace game {

struct StackLevelItem {
  int softPrice = 0;    // price of reaching this level
  int stackAmount = 0;  // products the character carries at this level
};

struct CharacterConfig {
  float speed = 0.0f;       // world units per second at full joystick deflection
  std::string upgradeIcon;  // icon name in the icon sheet
  std::string upgradeName;
  std::vector<StackLevelItem> stackLevelItems;  // indexed by UserData::stackLevel
};

struct PriceItem {
  ProductType type = ProductType::NON;
  int amount = 0;
};

struct Price {
  std::vector<PriceItem> items;
};

struct SpeedLevelItem {
  int softPrice = 0;
  float produceDuration = 0.0f;  // seconds per product at this level
};

struct ProductPlacesLevelItem {
  int softPrice = 0;
  int placesAmount = 0;  // open product slots; for the rocket place, rocket segments
};

struct ProducePlaceConfig {
  // Buy Place Config
  std::string id;
  std::string placePrefab;  // template name; empty: nothing is built
  std::vector<std::string> needToBeBoughtFirstIds;
  int softPrice = 0;
  // Configs
  bool showInUpgradeWindow = false;
  std::string name;
  std::string icon;
  ProductType produceProductType = ProductType::NON;
  Price pricePerItem;
  std::vector<SpeedLevelItem> speedLevelItems;
  std::vector<ProductPlacesLevelItem> placesLevelItems;
  // If Rocket Upgrade
  bool isRocketUpgrade = false;
  int rocketLevel = 0;
  // [FUTURE] For workers
  bool canUseWorkers = false;
  int necessaryWorkersAmount = 0;
  std::string animationBoolName;
};

// Default asset name "Game Config".
struct Config {
  int initSoftMoney = 0;
  CharacterConfig characterConfig;
  std::vector<ProducePlaceConfig> producePlaceConfigs;
};

// Place ids the code itself names; every configuration holds them.
inline const char* const kRocketPlaceId = "Rocket";
inline const char* const kOilFactoryPlaceId = "OilFactory1";
inline const char* const kFuelFactoryPlaceId = "FuilFactory1";

// Lookups of the lab's configuration by place id.
class ConfigsService {
 public:
  explicit ConfigsService(const Config& config) : config(config) {}
  // First entry whose id equals the text exactly (case-sensitive), or null.
  const ProducePlaceConfig* ProducePlaceConfigFor(const std::string& id) const;

  const Config& config;
};

}  // namespace game
