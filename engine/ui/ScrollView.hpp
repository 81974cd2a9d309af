#pragma once
// A window onto a taller content: drag it up and down, let go and it glides on and slows, pulled
// past an end it gives a little and springs back. What lies outside its rectangle is not drawn
// (the draw list carries its rectangle as a clip) and takes no taps.
//
// The pointers reach it through UISystem: a press inside it that moves less than kDragThreshold
// canvas units is a tap (a button under it is clicked); once it moves further it is a drag, and the
// button it went down on is not clicked any more.
//
// The content is the element `content`, a child anchored to the top of the view (VerticalList with
// fitHeight gives it the height of its rows). `offset` is how far it is scrolled, in canvas units:
// 0 shows its top, maxOffset() its bottom. Time is the unscaled frame time, so a paused game
// (an advertisement) still scrolls.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Math.hpp"

namespace engine::ui {

class RectTransform;

class ScrollView final : public Component {
 public:
  static constexpr float kDragThreshold = 24.0f;  // canvas units (8 pixels on a 360-pixel-wide phone)

  Ref<RectTransform> content;
  float decelerationRate = 0.135f;  // share of the speed left after one second of gliding
  float elasticity = 0.12f;         // seconds the spring takes to bring an overscrolled end most of the way back
  float offset = 0.0f;
  float velocity = 0.0f;  // canvas units per second, positive towards the content's bottom

  float maxOffset() const;
  bool dragging() const { return dragging_; }

  // From UISystem, in screen pixels.
  void BeginDrag(const Vector2& screenPixels);
  void Drag(const Vector2& screenPixels);
  void EndDrag();

 protected:
  void LateUpdate(float) override;

 private:
  float PointerUnits(const Vector2& screenPixels) const;
  void Apply();
  bool dragging_ = false;
  float dragStartY_ = 0.0f;  // pointer y in canvas units at the drag's start
  float dragStartOffset_ = 0.0f;
  float pointerY_ = 0.0f;
};

}  // namespace engine::ui
