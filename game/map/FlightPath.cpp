/*
 * Computes positions only and moves nothing itself. SlerpAroundOrigin is the base of both point
 * lists: the camera's rise samples it at quarters, and the rocket's path joins its arc to straight
 * lines at the pad and the strike.
 */
#include "game/map/FlightPath.hpp"

#include <cmath>

namespace game {

using engine::Vector3;
namespace m = engine::math;

Vector3 Unit(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector3 SlerpAroundOrigin(const Vector3& a, const Vector3& b, float t) {
  t = m::Clamp01(t);
  const float lengthA = glm::length(a), lengthB = glm::length(b);
  const float length = m::LerpUnclamped(lengthA, lengthB, t);
  // A vector of almost no length has no direction to turn, so the points are blended in a straight
  // line instead.
  if (lengthA <= 1e-5f || lengthB <= 1e-5f) return m::LerpUnclamped(a, b, t);
  const Vector3 from = a / lengthA, to = b / lengthB;
  // Rounding can push the dot product just past 1, for which acos would return NaN.
  const float cosine = m::Clamp(glm::dot(from, to), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  if (angle < 1e-5f) return from * length;
  // Any axis across the two directions when they point apart.
  Vector3 axis = glm::cross(from, to);
  // Opposite directions have no usable cross product; the fallback picks a helper axis that is not
  // nearly parallel to from.
  if (glm::dot(axis, axis) < 1e-12f) {
    axis = glm::cross(from, std::fabs(from.x) < 0.9f ? m::Right() : m::Up());
  }
  const Vector3 turned = glm::angleAxis(angle * t, glm::normalize(axis)) * from;
  return turned * length;
}

std::array<Vector3, 4> CameraRisePoints(const Vector3& from, const Vector3& to) {
  return {SlerpAroundOrigin(from, to, 0.25f), SlerpAroundOrigin(from, to, 0.5f), SlerpAroundOrigin(from, to, 0.75f),
          to};
}

std::array<Vector3, 21> RocketPathPoints(const Vector3& pad, const Vector3& baseHigh, const Vector3& targetHigh,
                                         const Vector3& strike) {
  const auto arc = [&](float t) { return SlerpAroundOrigin(baseHigh, targetHigh, t); };
  const auto rise = [&](float t) { return m::LerpUnclamped(pad, baseHigh, t); };
  // The fraction runs upwards from the strike, so the descent uses falling values: 0.7, 0.6, 0.5,
  // 0.25, then the strike itself.
  const auto dive = [&](float t) { return m::LerpUnclamped(strike, targetHigh, t); };
  return {
      rise(0.6f), rise(0.25f), rise(0.5f),   // 1: straight up from the pad
      arc(0.1f),  rise(0.7f),  arc(0.05f),   // 2: into the arc
      arc(0.25f), arc(0.15f),  arc(0.2f),    // 3
      arc(0.5f),  arc(0.3f),   arc(0.45f),   // 4: the middle of the arc
      arc(0.75f), arc(0.55f),  arc(0.7f),    // 5
      dive(0.6f), arc(0.95f),  dive(0.7f),   // 6: out of the arc
      strike,     dive(0.5f),  dive(0.25f),  // 7: straight down onto the strike
  };
}

}  // namespace game
