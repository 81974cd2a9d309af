#pragma once
// A path of cubic Bézier segments laid out in its object's local space (a conveyor belt, a rail).
// Queries take and give world positions; the world shape follows the object when it moves.
// "Time" along the path is the travelled fraction of its length, 0 at the start and 1 at the end.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/path/CubicPath.hpp"

namespace engine {

// What a distance beyond the path's ends means.
enum class PathEnd { Stop, Loop, PingPong };

class BezierPath : public Component {
 public:
  // Pieces measured per segment: fine enough for smooth belts.
  static constexpr int kSubdivisions = 24;

  // anchor, control, control, anchor, control, control, anchor... in local space.
  void SetControlPoints(std::vector<Vector3> localPoints);
  // A smooth path through every point (the controls are chosen for you), in local space.
  void SetThroughPoints(std::vector<Vector3> localPoints);

  float length() const { return World().length(); }
  Vector3 PointAtDistance(float distance, PathEnd end = PathEnd::Stop) const;
  // Looks along the path, with the object's up as up.
  Quaternion RotationAtDistance(float distance, PathEnd end = PathEnd::Stop) const;
  Vector3 PointAtTime(float time) const { return PointAtDistance(time * length()); }
  float ClosestDistance(const Vector3& worldPoint) const;
  // 0..1; a path without length answers 1 (every point is at its end).
  float ClosestTime(const Vector3& worldPoint) const;

  // Raised when the points change.
  Event<> onChanged;

 private:
  const CubicPath& World() const;
  float Wrap(float distance, PathEnd end) const;

  std::vector<Vector3> localPoints_;
  bool throughPoints_ = false;
  mutable CubicPath world_;
  mutable Matrix4 builtFor_{0.0f};
  mutable bool dirty_ = true;
};

}  // namespace engine
