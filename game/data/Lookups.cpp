/*
 * Looks up designer entries by id or product kind through one shared search. With duplicate keys
 * the earliest entry wins, and a missing key gives null. The pointers lead into the owners'
 * vectors, so changing those lists can invalidate them.
 */
#include "game/data/Config.hpp"
#include "game/data/ContentService.hpp"
#include "game/data/FirstMatch.hpp"
#include "game/data/GlobalGameConfig.hpp"

namespace game {

const ProducePlaceConfig* ConfigsService::ProducePlaceConfigFor(const std::string& id) const {
  return FirstMatch(config.producePlaceConfigs, id, [](const ProducePlaceConfig& c) -> const std::string& { return c.id; });
}

const CityConfig* GlobalGameConfig::CityConfigFor(int id) const {
  return FirstMatch(cities, id, [](const CityConfig& c) { return c.id; });
}

const LaboratoryConfig* GlobalGameConfig::LaboratoryConfigFor(int id) const {
  return FirstMatch(laboratories, id, [](const LaboratoryConfig& c) { return c.id; });
}

const ProductContentItem* ContentService::ContentFor(ProductType type) const {
  return FirstMatch(products, type, [](const ProductContentItem& c) { return c.type; });
}

}  // namespace game
