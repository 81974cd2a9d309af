#pragma once
// Stacks the active children of its element from the top down, each at its own height, stretched
// across the width; with fitHeight the element grows to hold them all. It arranges in LateUpdate
// and on Arrange().
#include "engine/core/Component.hpp"

namespace engine::ui {

class VerticalList : public Component {
 public:
  float spacing = 16.0f;
  float paddingTop = 0.0f;
  float paddingBottom = 0.0f;
  float paddingSide = 0.0f;
  bool fitHeight = true;

  void Arrange();
  // Height of the rows with padding and spacing.
  float ContentHeight() const;

 protected:
  void LateUpdate(float) override { Arrange(); }
};

}  // namespace engine::ui
