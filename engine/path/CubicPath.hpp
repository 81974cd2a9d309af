#pragma once
// A chain of cubic Bézier segments with a table of lengths, so that points can be found by the
// distance travelled along the chain. Catmull-Rom splines are turned into the same segments.
#include <cstddef>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

class CubicPath {
 public:
  CubicPath() = default;

  // Segments given as anchor, control, control, anchor, control, control, anchor... (3n + 1 points;
  // trailing points that do not make a whole segment are ignored).
  static CubicPath FromControlPoints(const std::vector<Vector3>& points, int subdivisions);
  // Starts at start; every group of three is (end point, first control point, second control point)
  // of one segment that runs from the previous end point to its own.
  static CubicPath FromBezierGroups(const Vector3& start, const std::vector<Vector3>& groups, int subdivisions);
  // A Catmull-Rom spline through every point, in order.
  static CubicPath ThroughPoints(const std::vector<Vector3>& points, int subdivisions);

  size_t segmentCount() const { return segments_.size(); }
  bool empty() const { return segments_.empty(); }
  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }

  // Point on segment (0-based) at its own parameter u in 0..1.
  Vector3 Evaluate(size_t segment, float u) const;
  Vector3 Derivative(size_t segment, float u) const;

  // Distances are clamped to 0..length(): beyond the end the path holds its last point.
  Vector3 PointAtDistance(float distance) const;
  // Unit direction of travel at that distance (forward when the path has no length).
  Vector3 DirectionAtDistance(float distance) const;
  // Distance along the path of anchor index (0 is the start, i the end of segment i).
  float DistanceOfAnchor(size_t index) const;
  // Distance along the path of the point closest to point.
  float ClosestDistance(const Vector3& point) const;

  const Vector3& start() const { return start_; }
  Vector3 end() const;

 private:
  struct Segment {
    Vector3 p0, p1, p2, p3;
  };
  void Add(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3);
  void Measure(int subdivisions);
  // Segment and parameter at a distance.
  void Locate(float distance, size_t& segment, float& u) const;

  Vector3 start_{0.0f};
  std::vector<Segment> segments_;
  std::vector<float> lengths_;  // cumulative length at every subdivision point, starting at 0
  int subdivisions_ = 1;
};

}  // namespace engine
