#include "game/map/AimRadiusGenerator.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "game/data/ConfigRanges.hpp"

namespace game {

int AimRadiusGenerator::DotCount(float circleRadius, float arcLength) {
  const float exact = kTwoPi * circleRadius / arcLength;
  // Bounded here: a huge or broken radius would otherwise build millions of dots.
  if (!(exact > 0.0f)) return 0;
  if (!(exact < static_cast<float>(kMostAimDots))) return kMostAimDots;
  return static_cast<int>(std::nearbyint(exact));  // the default rounding mode: halves to even
}

void AimRadiusGenerator::GenerateRadius(float newRadius) {
  // The old dots go, last first. When the centre lies under this object it stays (the dots are its
  // children and go with the clearing of the centre's own children).
  const engine::ui::RectTransform* centre = centeAim.Get();
  const auto clear = [centre](engine::Transform& parent) {
    const auto children = parent.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      if (centre && centre->transform().IsChildOf(**child)) continue;
      engine::Destroy(&(*child)->gameObject());
    }
  };
  clear(transform());
  if (centre && &centre->transform() != &transform()) clear(centeAim->transform());
  radius = newRadius;
  numberRadiusElement = 0;
  numberHalfRadiusElement = 0;
  if (radius > kOuterRingMinRadius) numberRadiusElement = BuildRing(radiusElementPrefab, radius, radiusArcLength);
  if (radius > kInnerRingMinRadius) {
    numberHalfRadiusElement = BuildRing(halfRadiusElementPrefab, radius * 0.5f, halfRadiusArcLength);
  }
}

int AimRadiusGenerator::BuildRing(const std::string& prefab, float circleRadius, float arcLength) {
  const int count = DotCount(circleRadius, arcLength);
  engine::ui::RectTransform* centre = centeAim.Get();
  engine::Transform* parent = centre ? &centre->transform() : &transform();
  for (int i = 0; i < count; ++i) {
    const float angle = static_cast<float>(i) * kTwoPi / static_cast<float>(count);
    engine::GameObject* dot = engine().Instantiate(prefab, engine::Vector3(0.0f), engine::math::Identity(), parent);
    if (!dot) continue;
    dot->transform().SetLocalRotation(engine::math::AngleAxis(angle * engine::math::Rad2Deg, {0.0f, 0.0f, 1.0f}));
    if (auto* rect = dot->GetComponent<engine::ui::RectTransform>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = {std::cos(angle) * circleRadius, std::sin(angle) * circleRadius};
    }
  }
  return count;
}

}  // namespace game
