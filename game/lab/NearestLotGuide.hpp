#pragma once
// When nothing else is guided (the worker's arrow is hidden), the arrow points at the nearest lot the
// player can pay off: an offered lot whose remaining price he has, or else, while he has any money,
// the nearest offered lot. While he stands at an offered lot (within the arrow's hiding distance)
// it shows nothing: he is where he can pay.
#include <vector>

#include "engine/core/Component.hpp"

namespace game {

class Character;
class FoundationPlace;

class NearestLotGuide : public engine::Component {
 public:
  engine::Ref<Character> character;
  std::vector<engine::Ref<FoundationPlace>> places;

  // The lot the arrow should point at now, or null.
  FoundationPlace* Choose() const;

 protected:
  void Update(float dt) override;
};

}  // namespace game
