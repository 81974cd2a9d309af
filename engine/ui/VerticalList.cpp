/*
 * Walks the element's children once to sum the row heights, when the element follows its content,
 * and once to place each row below the one before. Both walks share one row test, so the height
 * counts just the rows that get placed.
 */
#include "engine/ui/VerticalList.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {
namespace {
bool IsRow(const Transform* child) {
  const GameObject& object = child->gameObject();
  return object.activeSelf() && !object.IsDestroying() && object.GetComponent<RectTransform>();
}
}  // namespace

float VerticalList::ContentHeight() const {
  float height = paddingTop + paddingBottom;
  int rows = 0;
  for (const Transform* child : transform().children()) {
    if (!IsRow(child)) continue;
    height += child->gameObject().GetComponent<RectTransform>()->sizeDelta.y;
    ++rows;
  }
  if (rows > 1) height += spacing * static_cast<float>(rows - 1);
  return height;
}

void VerticalList::Arrange() {
  RectTransform* own = GetComponent<RectTransform>();
  // With the vertical anchors apart, sizeDelta.y is relative to the parent's height, so it is left
  // alone.
  if (own && fitHeight && own->anchorMin.y == own->anchorMax.y) own->sizeDelta.y = ContentHeight();
  float y = -paddingTop;
  for (Transform* child : transform().children()) {
    if (!IsRow(child)) continue;
    RectTransform* row = child->gameObject().GetComponent<RectTransform>();
    row->anchorMin = {0.0f, 1.0f};
    row->anchorMax = {1.0f, 1.0f};
    row->pivot = {0.5f, 1.0f};
    row->sizeDelta.x = -2.0f * paddingSide;
    row->anchoredPosition = {0.0f, y};
    // Y points up: with spacing 16 and no top padding, a first row of height 100 puts the second
    // at -116.
    y -= row->sizeDelta.y + spacing;
  }
}

}  // namespace engine::ui
