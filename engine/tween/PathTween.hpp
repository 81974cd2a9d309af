#pragma once
// Moves a transform's world position from where it stands when the tween begins along a path through
// waypoints. The position along the path advances in proportion to the path's length (measured with
// kSubdivisions pieces per segment), eased over the whole path. OnWaypoint reports every waypoint
// once as it is passed, in order: the start is index 0, waypoint i of the list is index i + 1 for a
// Catmull-Rom path and the end point of group i is index i + 1 for a Bézier path. Going back (a yoyo
// or a restarted loop) reports the waypoint it is back at.
#include <vector>

#include "engine/path/CubicPath.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {

class Transform;

enum class PathType {
  CatmullRom,   // a smooth curve through every waypoint
  CubicBezier,  // waypoints in groups of (end point, first control point, second control point)
};

class PathTween : public Tween {
 public:
  static constexpr int kSubdivisions = 10;

  PathTween(Transform& transform, std::vector<Vector3> waypoints, PathType type, float duration, Ease ease);

  // Every step, turns the object to look at the point lying fraction (0..1) of the path's length
  // further on, with up as up.
  PathTween& SetLookAhead(float fraction, const Vector3& up = math::Up());

  // The path being followed (empty until the tween begins).
  const CubicPath& path() const { return path_; }

 protected:
  void Begin() override;
  void Apply(float eased) override;

 private:
  Transform* transform_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  CubicPath path_;
  float lookAhead_ = -1.0f;
  Vector3 up_ = math::Up();
  int lastWaypoint_ = -1;
};

}  // namespace engine
