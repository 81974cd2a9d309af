/*
 * Converts a walk between two ground points into joystick input. WalkTowards measures the distance
 * left, takes the direction from AxesTowards and the thumb's place and travel from the other two
 * helpers, then hands it all to Hands. It keeps no state, so the caller repeats it with fresh
 * positions until it returns true.
 */
#include "app/autoplay/Steering.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/input/FloatingJoystick.hpp"

namespace app::autoplay {

engine::Vector2 AxesTowards(const SceneView& view, const engine::Vector3& from, const engine::Vector3& to) {
  engine::Vector3 way = to - from;
  way.y = 0.0f;
  if (glm::length(way) < 1e-4f) return engine::Vector2(0.0f);
  const engine::Camera* camera = engine::Camera::Main(view.engine());
  engine::Vector3 forward = camera ? camera->transform().forward() : engine::math::Forward();
  // A camera looking straight down has no heading left once flattened, hence the fallback to the
  // world's forward.
  forward.y = 0.0f;
  forward = glm::length(forward) < 1e-4f ? engine::math::Forward() : glm::normalize(forward);
  // A quarter turn on the ground: forward (0, 0, 1) gives right (1, 0, 0).
  const engine::Vector3 right(forward.z, 0.0f, -forward.x);
  const engine::Vector3 direction = glm::normalize(way);
  return {glm::dot(direction, right), glm::dot(direction, forward)};
}

engine::Vector2 ThumbRest(const SceneView& view) {
  const engine::Vector2 size = view.screenSize();
  // Lower middle first, where a thumb rests; then other spots until one is free.
  static constexpr engine::Vector2 kSpots[] = {{0.5f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.35f}, {0.7f, 0.35f},
                                               {0.5f, 0.6f}, {0.25f, 0.6f}, {0.75f, 0.6f}, {0.5f, 0.2f}};
  for (const engine::Vector2& spot : kSpots) {
    const engine::Vector2 point = spot * size;
    if (view.IsFree(point)) return point;
  }
  // With every spot covered, the first is used anyway, so callers always get a point.
  return kSpots[0] * size;
}

float ThumbRadius(const SceneView& view) {
  if (const auto* joystick = view.First<engine::FloatingJoystick>()) return joystick->radius();
  return 0.12f * std::min(view.screenSize().x, view.screenSize().y);
}

bool WalkTowards(const SceneView& view, Hands& hands, const engine::Vector3& from, const engine::Vector3& to,
                 float reach) {
  engine::Vector3 way = to - from;
  way.y = 0.0f;
  const float distance = glm::length(way);
  const engine::Vector2 rest = ThumbRest(view);
  if (distance <= reach) {
    hands.Steer(engine::Vector2(0.0f), rest, ThumbRadius(view));
    return true;
  }
  // Full tilt far away; gentler close by, so the walker does not overshoot.
  const float tilt = std::clamp(distance / (reach * 4.0f), 0.35f, 1.0f);
  hands.Steer(AxesTowards(view, from, to) * tilt, rest, ThumbRadius(view));
  return false;
}

}  // namespace app::autoplay
