#pragma once
// The points the map's camera and rocket move through: the rise of the camera over the base, and
// the rocket's arc of seven cubic Bézier segments from the pad, over the planet at a fixed height,
// straight down onto the strike. The planet sits at the world origin, so the spherical
// interpolations arc round it.
#include <array>

#include "engine/math/Math.hpp"

namespace game {

// v divided by its length, or the zero vector when the length is 1e-5 or less.
engine::Vector3 Unit(const engine::Vector3& v);
// Turns the direction from a's towards b's along the great circle by the fraction t (0..1) of the
// angle between them, while the length goes linearly from |a| to |b|.
engine::Vector3 SlerpAroundOrigin(const engine::Vector3& a, const engine::Vector3& b, float t);

// The camera's rise from where it stands (from) to above the base (to): three points of the great
// circle between them and the end.
std::array<engine::Vector3, 4> CameraRisePoints(const engine::Vector3& from, const engine::Vector3& to);

// The rocket's path: seven groups of (end point, first control point, second control point).
// pad is the base tile's raised centre, baseHigh and targetHigh the points the arc's height above
// the base and the strike, strike the struck point.
std::array<engine::Vector3, 21> RocketPathPoints(const engine::Vector3& pad, const engine::Vector3& baseHigh,
                                                 const engine::Vector3& targetHigh, const engine::Vector3& strike);
// The waypoint (the start counting as 0) at which the camera leaves the rocket to watch the strike.
inline constexpr int kWatchingWaypoint = 4;

}  // namespace game
