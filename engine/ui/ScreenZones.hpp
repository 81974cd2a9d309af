#pragma once
// Zones of the screen that the world's floating panels (world canvases: bubbles, labels, signs)
// must not cover.
//
// TopBar: a screen element (the strip of the money counter and the sound switches) whose bottom
// edge is the top of the free area while it is active: a world canvas shows only while its point
// lies below it, stands wholly below it, and is cut off there should anything reach further.
// KeepClear: a screen element (the aim marker with its ring of dots, ATTACK, a rim marker) that
// world canvases with avoidKeepClear step out of: such a canvas takes the shortest step up or down
// that leaves it clear of every zone and inside the free area (none there: it stays). The zone is
// the element's rectangle and those of its active children.
// WorldKeepClear: the same for a thing of the 3D world (the worker): the zone is the screen
// rectangle its box (size, centred at its position plus offset) covers through the main camera.
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {

class TopBar final : public Component {};
class KeepClear final : public Component {};

class WorldKeepClear : public Component {
 public:
  Vector3 offset{0.0f};
  Vector3 size{1.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
