/*
 * Keeps a path's points in local space and answers queries from a world-space CubicPath that is
 * built on demand. The setters only store points, mark the cache stale and raise onChanged; the
 * next query reaches World, which rebuilds if needed. Distances pass through Wrap before they
 * reach the curve.
 */
#include "engine/path/BezierPath.hpp"

#include "engine/core/Transform.hpp"

namespace engine {

void BezierPath::SetControlPoints(std::vector<Vector3> localPoints) {
  localPoints_ = std::move(localPoints);
  throughPoints_ = false;
  // Set before the event, so a listener that queries the path already sees the new shape.
  dirty_ = true;
  onChanged.Invoke();
}

void BezierPath::SetThroughPoints(std::vector<Vector3> localPoints) {
  localPoints_ = std::move(localPoints);
  throughPoints_ = true;
  dirty_ = true;
  onChanged.Invoke();
}

// Rebuilds when the points or the object's matrix have changed, writing the mutable cache from a
// const method. Points are transformed before measuring, so lengths include the object's scale:
// doubling it doubles length().
const CubicPath& BezierPath::World() const {
  const Matrix4 matrix = transform().LocalToWorldMatrix();
  if (dirty_ || matrix != builtFor_) {
    std::vector<Vector3> points;
    points.reserve(localPoints_.size());
    for (const Vector3& p : localPoints_) points.push_back(math::TransformPoint(matrix, p));
    world_ = throughPoints_ ? CubicPath::ThroughPoints(points, kSubdivisions)
                            : CubicPath::FromControlPoints(points, kSubdivisions);
    builtFor_ = matrix;
    dirty_ = false;
  }
  return world_;
}

// Brings a distance into the path's range according to end. With Stop on a path of length 10, 12
// becomes 10 and -3 becomes 0. A path without length gives 0 before any wrapping by its total.
float BezierPath::Wrap(float distance, PathEnd end) const {
  const float total = length();
  if (total <= 0.0f) return 0.0f;
  switch (end) {
    case PathEnd::Loop:
      return math::Repeat(distance, total);
    case PathEnd::PingPong:
      return math::PingPong(distance, total);
    case PathEnd::Stop:
      break;
  }
  return math::Clamp(distance, 0.0f, total);
}

Vector3 BezierPath::PointAtDistance(float distance, PathEnd end) const {
  return World().PointAtDistance(Wrap(distance, end));
}

Quaternion BezierPath::RotationAtDistance(float distance, PathEnd end) const {
  return math::LookRotation(World().DirectionAtDistance(Wrap(distance, end)), transform().up());
}

float BezierPath::ClosestDistance(const Vector3& worldPoint) const { return World().ClosestDistance(worldPoint); }

float BezierPath::ClosestTime(const Vector3& worldPoint) const {
  const float total = length();
  return total > 0.0f ? ClosestDistance(worldPoint) / total : 1.0f;
}

}  // namespace engine
