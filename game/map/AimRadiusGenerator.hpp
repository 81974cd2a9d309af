#pragma once
// The ring of aim dots around the map's aim marker that shows the blast radius: one ring above a
// radius of 70 screen units, a second one at half the radius above 200.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class AimRadiusGenerator : public engine::Component {
 public:
  static constexpr float kTwoPi = 6.2831855f;
  static constexpr float kOuterRingMinRadius = 70.0f;
  static constexpr float kInnerRingMinRadius = 200.0f;

  // The ring's centre and the dots' parent; it must be this object or lie under it, so that a new
  // ring clears the old dots.
  engine::Ref<engine::ui::RectTransform> centeAim;
  std::string radiusElementPrefab;      // template of an outer dot
  std::string halfRadiusElementPrefab;  // template of an inner dot
  float radius = 5.0f;
  int numberHalfRadiusElement = 0;
  int numberRadiusElement = 0;
  const float radiusArcLength = 80.0f;
  const float halfRadiusArcLength = 80.0f;

  void GenerateRadius(float newRadius);

  // Dots on a circle of this radius, spacing arcLength apart (the nearest whole number, halves to even).
  static int DotCount(float circleRadius, float arcLength);

 private:
  int BuildRing(const std::string& prefab, float circleRadius, float arcLength);
};

}  // namespace game
