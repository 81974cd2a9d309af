/*
 * Turns three layouts of points into one list of cubic segments and makes them searchable by
 * distance travelled. Each factory adds its segments and then calls Measure, which must come last
 * because it fills the table of cumulative lengths from them. Locate searches that table to turn a
 * distance into a segment and parameter, which Evaluate and Derivative then use. Lengths are sums
 * of straight chords, so more subdivisions bring them closer to the true curve.
 */
#include "engine/path/CubicPath.hpp"

#include <algorithm>

namespace engine {

CubicPath CubicPath::FromControlPoints(const std::vector<Vector3>& points, int subdivisions) {
  CubicPath path;
  if (!points.empty()) path.start_ = points.front();
  // Steps by three because neighbours share an anchor: 7 points give segments 0 to 3 and 3 to 6.
  for (size_t i = 0; i + 3 < points.size(); i += 3) path.Add(points[i], points[i + 1], points[i + 2], points[i + 3]);
  path.Measure(subdivisions);
  return path;
}

CubicPath CubicPath::FromBezierGroups(const Vector3& start, const std::vector<Vector3>& groups, int subdivisions) {
  CubicPath path;
  path.start_ = start;
  Vector3 from = start;
  for (size_t i = 0; i + 2 < groups.size(); i += 3) {
    // A group stores its end point first, while Add wants it last.
    path.Add(from, groups[i + 1], groups[i + 2], groups[i]);
    from = groups[i];
  }
  path.Measure(subdivisions);
  return path;
}

CubicPath CubicPath::ThroughPoints(const std::vector<Vector3>& points, int subdivisions) {
  CubicPath path;
  if (!points.empty()) path.start_ = points.front();
  const size_t n = points.size();
  // The missing neighbours at both ends are mirrored, so the spline leaves and enters along its chords.
  auto at = [&](std::ptrdiff_t i) -> Vector3 {
    // The loop below runs only with two or more points, so the neighbour used for mirroring
    // exists.
    if (i < 0) return 2.0f * points[0] - points[1];
    if (static_cast<size_t>(i) >= n) return 2.0f * points[n - 1] - points[n - 2];
    return points[static_cast<size_t>(i)];
  };
  for (size_t i = 0; i + 1 < n; ++i) {
    const auto k = static_cast<std::ptrdiff_t>(i);
    const Vector3 p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    // The spline's tangent at p1 is (p2 - p0) / 2, and a Bézier control lies a third of the
    // tangent from its anchor, hence the 6. For values 0, 6, 12 the last segment has a mirrored p3
    // of 18, and its controls are 8 and 10.
    path.Add(p1, p1 + (p2 - p0) / 6.0f, p2 - (p3 - p1) / 6.0f, p2);
  }
  path.Measure(subdivisions);
  return path;
}

void CubicPath::Add(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3) {
  segments_.push_back({p0, p1, p2, p3});
}

void CubicPath::Measure(int subdivisions) {
  subdivisions_ = std::max(1, subdivisions);
  lengths_.clear();
  if (segments_.empty()) return;
  lengths_.reserve(segments_.size() * static_cast<size_t>(subdivisions_) + 1);
  // The leading 0 makes entry k the length up to subdivision point k. Two segments of 24 pieces
  // give 49 entries, with the shared anchor at entry 24.
  lengths_.push_back(0.0f);
  float total = 0.0f;
  for (size_t s = 0; s < segments_.size(); ++s) {
    Vector3 previous = segments_[s].p0;
    for (int i = 1; i <= subdivisions_; ++i) {
      const Vector3 point = Evaluate(s, static_cast<float>(i) / static_cast<float>(subdivisions_));
      total += glm::length(point - previous);
      lengths_.push_back(total);
      previous = point;
    }
  }
}

Vector3 CubicPath::Evaluate(size_t segment, float u) const {
  const Segment& s = segments_[segment];
  const float v = 1.0f - u;
  // Bernstein form: exact at both ends.
  return (v * v * v) * s.p0 + (3.0f * v * v * u) * s.p1 + (3.0f * v * u * u) * s.p2 + (u * u * u) * s.p3;
}

// The rate of change with respect to u, not a unit vector: its length varies along the segment.
Vector3 CubicPath::Derivative(size_t segment, float u) const {
  const Segment& s = segments_[segment];
  const float v = 1.0f - u;
  return (3.0f * v * v) * (s.p1 - s.p0) + (6.0f * v * u) * (s.p2 - s.p1) + (3.0f * u * u) * (s.p3 - s.p2);
}

Vector3 CubicPath::end() const { return segments_.empty() ? start_ : segments_.back().p3; }

void CubicPath::Locate(float distance, size_t& segment, float& u) const {
  const float total = length();
  if (distance <= 0.0f || total <= 0.0f) {
    segment = 0;
    u = 0.0f;
    return;
  }
  // Taking the end out here guarantees that the search below finds an entry beyond the distance,
  // so piece + 1 exists.
  if (distance >= total) {
    segment = segments_.size() - 1;
    u = 1.0f;
    return;
  }
  // First subdivision point beyond the distance; the piece before it holds the distance.
  const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  const size_t piece = static_cast<size_t>(it - lengths_.begin()) - 1;
  const float a = lengths_[piece], b = lengths_[piece + 1];
  const float fraction = b > a ? (distance - a) / (b - a) : 0.0f;
  const size_t perSegment = static_cast<size_t>(subdivisions_);
  // With 2 subdivisions, lengths 0, 1, 3, 4, 6 and distance 3.5, the first larger entry is number
  // 3, so piece is 2 and fraction 0.5. That is segment 1 at u = (0 + 0.5) / 2 = 0.25.
  segment = piece / perSegment;
  u = (static_cast<float>(piece % perSegment) + fraction) / static_cast<float>(subdivisions_);
}

Vector3 CubicPath::PointAtDistance(float distance) const {
  // Locate names segment 0 even for a path without length, so an empty list must be answered
  // before it.
  if (segments_.empty()) return start_;
  size_t segment;
  float u;
  Locate(distance, segment, u);
  return Evaluate(segment, u);
}

Vector3 CubicPath::DirectionAtDistance(float distance) const {
  if (segments_.empty() || length() <= 0.0f) return math::Forward();
  size_t segment;
  float u;
  Locate(distance, segment, u);
  Vector3 d = Derivative(segment, u);
  // A control point on its anchor leaves no derivative there; look a little along instead.
  if (glm::dot(d, d) < 1e-12f)
    d = Evaluate(segment, std::min(1.0f, u + 1e-3f)) - Evaluate(segment, std::max(0.0f, u - 1e-3f));
  // Still no direction when the curve stands still around this point; normalising would then
  // divide by zero.
  return glm::dot(d, d) < 1e-12f ? math::Forward() : glm::normalize(d);
}

float CubicPath::DistanceOfAnchor(size_t index) const {
  if (lengths_.empty()) return 0.0f;
  // Anchors lie subdivisions_ entries apart, and an index past the last anchor is held at the
  // total length.
  const size_t at = std::min(index * static_cast<size_t>(subdivisions_), lengths_.size() - 1);
  return lengths_[at];
}

// Projects the point onto every chord of the measured polyline and keeps the nearest hit. The
// start at distance 0 is the first candidate, and the strict comparison lets the earlier place win
// a tie.
float CubicPath::ClosestDistance(const Vector3& point) const {
  if (segments_.empty()) return 0.0f;
  float best = 0.0f;
  float bestSquared = glm::dot(point - start_, point - start_);
  Vector3 previous = start_;
  size_t piece = 0;
  for (size_t s = 0; s < segments_.size(); ++s) {
    // piece is not reset between segments, so it stays in step with lengths_, which runs over the
    // whole chain.
    for (int i = 1; i <= subdivisions_; ++i, ++piece) {
      const Vector3 next = Evaluate(s, static_cast<float>(i) / static_cast<float>(subdivisions_));
      const Vector3 chord = next - previous;
      const float chordSquared = glm::dot(chord, chord);
      // Clamping keeps the hit on the chord, and a chord without length counts as its start point.
      const float f = chordSquared > 0.0f ? math::Clamp01(glm::dot(point - previous, chord) / chordSquared) : 0.0f;
      const Vector3 closest = previous + chord * f;
      const float squared = glm::dot(point - closest, point - closest);
      if (squared < bestSquared) {
        bestSquared = squared;
        // The table turns the chord fraction into a distance: entries 4 and 6 with f = 0.25 give
        // 4.5.
        best = lengths_[piece] + f * (lengths_[piece + 1] - lengths_[piece]);
      }
      previous = next;
    }
  }
  return best;
}

}  // namespace engine
