#include "game/data/LabLayout.hpp"

#include "game/data/FirstMatch.hpp"

namespace game {

// The pointer leads into lots, so adding or removing lots can invalidate it.
const LotLayout* LabLayout::LotFor(const std::string& id) const {
  return FirstMatch(lots, id, [](const LotLayout& lot) -> const std::string& { return lot.id; });
}

// Inverts the unlock lists on a copy. If A unlocks B and C, and B unlocks C, then C needs A and B,
// and A needs nothing. Unlocks without a matching place are skipped.
Config ConfigWithUnlocks(const Config& config, const LabLayout& layout) {
  Config opened = config;
  for (ProducePlaceConfig& place : opened.producePlaceConfigs) place.needToBeBoughtFirstIds.clear();
  for (const LotLayout& lot : layout.lots) {
    for (const std::string& unlocked : lot.unlocks) {
      ProducePlaceConfig* place = FirstMatch(opened.producePlaceConfigs, unlocked,
                                             [](const ProducePlaceConfig& c) -> const std::string& { return c.id; });
      if (place) place->needToBeBoughtFirstIds.push_back(lot.id);
    }
  }
  return opened;
}

}  // namespace game
