// Any text as the lab's designer file: read strictly, or refused with a message naming the file.
#include "fuzz/FuzzSupport.hpp"
#include "game/data/ConfigLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::Config config;
  if (!fuzzing::ReadDesignerFile(fuzzing::Text(data, size), "GameConfig.json", game::ReadConfig, config)) return 0;
  if (!game::ConfigsService(config).ProducePlaceConfigFor(game::kRocketPlaceId)) {
    fuzzing::Broken("a read configuration has the rocket");
  }
  for (const auto& place : config.producePlaceConfigs) {
    if (place.speedLevelItems.empty() || place.placesLevelItems.empty()) fuzzing::Broken("level 0 exists", place.id);
  }
  return 0;
}
