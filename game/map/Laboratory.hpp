#pragma once
// Another laboratory on the planet. Once taken it offers a select button that makes it the
// player's base and opens its lab.
#include <memory>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/data/GlobalGameConfig.hpp"
#include "game/data/GlobalMapGameStorage.hpp"
#include "game/data/UserData.hpp"
#include "game/map/PlanetSite.hpp"

namespace game {

class Laboratory : public PlanetSite {
 public:
  // The offset of the main texture of the laboratory's own material that shows the taken look.
  static constexpr float kTakenLookOffset = 0.06f;

  engine::Ref<engine::ui::Button> selectLab;
  engine::Ref<engine::GameObject> newLabUnlocked;
  std::shared_ptr<UserData> userData;

  void Construct(std::shared_ptr<CityStatsViewData> viewData, std::shared_ptr<UserData> data);
  // Shows the select button and the new-laboratory marker; the button's only action then makes
  // this laboratory the base and opens its lab.
  void ShowSelectButton(const LaboratoryConfig& labConfig, LaboratoryData& labData,
                        const std::shared_ptr<GlobalMapGameStorage>& gameStorage);
  // Switches the laboratory's own material to the taken look.
  void ShowTakenLook();
};

}  // namespace game
