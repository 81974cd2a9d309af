#pragma once
// Screen rectangles compared the way a player sees them: edges that touch or round apart by a
// pixel neither cover each other nor stick out.
#include "engine/ui/RectTransform.hpp"

namespace testing_support {

constexpr float kScreenSlack = 1.0f;  // pixels

inline bool Inside(const engine::ui::Rect& outer, const engine::ui::Rect& inner) {
  return inner.x >= outer.x - kScreenSlack && inner.y >= outer.y - kScreenSlack &&
         inner.x + inner.width <= outer.x + outer.width + kScreenSlack &&
         inner.y + inner.height <= outer.y + outer.height + kScreenSlack;
}

inline bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  const engine::ui::Rect both = engine::ui::Intersect(a, b);
  return both.width > kScreenSlack && both.height > kScreenSlack;
}

}  // namespace testing_support
