/*
 * Builds the path when the tween begins and then places the transform on it by distance. Begin
 * puts the transform's position in front of the waypoints, and each Apply turns eased progress
 * into a distance, a position, an optional rotation and waypoint reports. lastWaypoint_ carries
 * the last reported index from one step to the next.
 */
#include "engine/tween/PathTween.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

PathTween::PathTween(Transform& transform, std::vector<Vector3> waypoints, PathType type, float duration, Ease ease)
    : Tween(duration, ease), transform_(&transform), waypoints_(std::move(waypoints)), type_(type) {}

PathTween& PathTween::SetLookAhead(float fraction, const Vector3& up) {
  lookAhead_ = math::Clamp01(fraction);
  up_ = up;
  return *this;
}

void PathTween::Begin() {
  const Vector3 start = transform_->position();
  // Shifts control points as well as end points, and in place, which works because Begin runs once
  // per tween.
  if (relative_)
    for (Vector3& p : waypoints_) p += start;
  if (type_ == PathType::CubicBezier) {
    if (waypoints_.size() % 3 != 0)
      Log::Warning("Bezier path waypoints come in groups of three; the last " + std::to_string(waypoints_.size() % 3) +
                   " are ignored");
    path_ = CubicPath::FromBezierGroups(start, waypoints_, kSubdivisions);
  } else {
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(start);
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = CubicPath::ThroughPoints(points, kSubdivisions);
  }
  lastWaypoint_ = -1;
}

void PathTween::Apply(float eased) {
  const float total = path_.length();
  // The clamp holds an overshooting ease at the path's ends.
  const float distance = math::Clamp01(eased) * total;
  const Vector3 position = path_.PointAtDistance(distance);
  transform_->SetPosition(position);
  if (lookAhead_ > 0.0f) {
    const Vector3 ahead = path_.PointAtDistance(distance + lookAhead_ * total) - position;
    // Where the two points nearly coincide there is no direction to look in, so the rotation stays
    // as it was.
    if (glm::dot(ahead, ahead) > 1e-10f) transform_->SetRotation(math::LookRotation(ahead, up_));
  }

  // Waypoint i lies at the end of segment i (the start is waypoint 0).
  int reached = lastWaypoint_ < 0 ? 0 : lastWaypoint_;
  const int last = static_cast<int>(path_.segmentCount());
  while (reached < last && distance >= path_.DistanceOfAnchor(static_cast<size_t>(reached + 1))) ++reached;
  while (reached > 0 && distance < path_.DistanceOfAnchor(static_cast<size_t>(reached))) --reached;
  // Going back from 3 to 1 reports only 1, while going on from 1 to 4 reports 2, 3 and 4.
  if (reached < lastWaypoint_) {
    lastWaypoint_ = reached;
    ReportWaypoint(reached);
    return;
  }
  while (lastWaypoint_ < reached) ReportWaypoint(++lastWaypoint_);
}

}  // namespace engine
