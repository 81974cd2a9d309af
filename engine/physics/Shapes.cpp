/*
 * Tests world-space spheres, boxes and capsules against each other, against a point and against a
 * ray. Overlap, ClosestPoint and RayHit choose by shape kind and lean on the small helpers, which
 * mostly compare squared distances. Spheres and capsules are handled as a point or a segment with
 * a radius, boxes in their own frame. Nothing is kept between calls; bounds are stored in the
 * shape and no test here reads them, so UpdateBounds has to run again after a shape's fields
 * change.
 */
#include "engine/physics/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-6f;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment shorter than about a thousandth of a unit counts as the point a, which also keeps
  // the division below from a zero length.
  if (len2 < kEpsilon) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2.
float SegmentSegmentDistance2(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kEpsilon && e <= kEpsilon) return glm::dot(r, r);
  if (a <= kEpsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEpsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have a denom near 0 and many equally near pairs, so s starts at 0 and t
      // is fitted to it.
      s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // t was worked out for the clamped s. When it falls off the second segment it is held at
      // that end and s is found again for the end point, otherwise the pair would not be the
      // nearest one.
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vector3 diff = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(diff, diff);
}

// Clamps p in the box's frame, so a point inside comes back unchanged and DistanceToBox2 gives
// about 0 for it. The conjugate undoes the rotation only while the quaternion has unit length.
Vector3 ClosestOnBox(const WorldShape& box, const Vector3& p) {
  const Quaternion inv = glm::conjugate(box.rotation);
  Vector3 local = inv * (p - box.center);
  local = glm::clamp(local, -box.halfExtents, box.halfExtents);
  return box.center + box.rotation * local;
}

float DistanceToBox2(const WorldShape& box, const Vector3& p) {
  const Vector3 d = p - ClosestOnBox(box, p);
  return glm::dot(d, d);
}

// Capsule core segment against a box: the distance from the segment's points to a convex box is
// convex along the segment, so a ternary search finds its minimum.
float SegmentBoxDistance2(const Vector3& a, const Vector3& b, const WorldShape& box) {
  float lo = 0.0f, hi = 1.0f;
  for (int i = 0; i < 24; ++i) {  // leaves a few ten-thousandths of the segment
    const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
    // Each round drops a third of the range. On a tie, as when both points lie in the box, the
    // upper third goes; a convex distance still has a minimum in the rest.
    if (DistanceToBox2(box, a + (b - a) * m1) <= DistanceToBox2(box, a + (b - a) * m2)) {
      hi = m2;
    } else {
      lo = m1;
    }
  }
  return DistanceToBox2(box, a + (b - a) * (0.5f * (lo + hi)));
}

// Separating axis test: the boxes are apart if their projections leave a gap on one of 15 axes,
// namely the three of a, the three of b and the nine cross products of the two. Unrotated boxes
// with half extents 1 and centers 2.5 apart in x fail at once, as 2.5 is more than 1 + 1.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  glm::mat3 r, absR;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(ra[i], rb[j]);
      // Nearly parallel edges have a cross product near zero, where rounding alone could look like
      // a gap; the small addition prevents that.
      absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
    }
  }
  const Vector3 d = b.center - a.center;
  const Vector3 t(glm::dot(d, ra[0]), glm::dot(d, ra[1]), glm::dot(d, ra[2]));
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::fabs(proj) > ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // Along the cross product of a's axis i and b's axis j, only the other two extents of each
      // box reach out.
      const float ra_ = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb_ = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra_ + rb_) return false;
    }
  }
  return true;
}

// Ray against a sphere; only entries in front of an outside origin count.
bool RaySphere(const Vector3& c, float radius, const Ray& ray, float& t) {
  const Vector3 m = ray.origin - c;
  // Solves t * t + 2 * b * t + cc = 0, which holds only for a direction of length 1. With radius 1
  // at the origin and a ray from z = -5 towards +z, b is -5, cc is 24 and disc is 1, so t = 5 - 1
  // = 4.
  const float b = glm::dot(m, ray.direction);
  const float cc = glm::dot(m, m) - radius * radius;
  if (cc <= 0.0f) return false;  // inside
  if (b > 0.0f) return false;    // pointing away
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return true;
}

}  // namespace

void WorldShape::UpdateBounds() {
  switch (shape) {
    case ColliderShape::Sphere:
      bounds = {center - Vector3(radius), center + Vector3(radius)};
      break;
    case ColliderShape::Box: {
      const glm::mat3 m = glm::mat3_cast(rotation);
      Vector3 extent(0.0f);
      // Every box axis adds its absolute share to each world axis. A cube with half extents 1
      // turned 45 degrees about y reaches about 1.41 in x and z and 1 in y.
      for (int axis = 0; axis < 3; ++axis) extent += glm::abs(m[axis]) * halfExtents[axis];
      bounds = {center - extent, center + extent};
      break;
    }
    case ColliderShape::Capsule:
      bounds = {glm::min(segmentA, segmentB) - Vector3(radius), glm::max(segmentA, segmentB) + Vector3(radius)};
      break;
  }
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
  // Swaps the pair so that a has the lower enum value; the cases below cover pairs only in the
  // order Sphere, Box, Capsule and depend on that enum order.
  if (static_cast<int>(a.shape) > static_cast<int>(b.shape)) return Overlap(b, a);
  const float rr = a.radius + b.radius;
  switch (a.shape) {
    case ColliderShape::Sphere:
      switch (b.shape) {
        case ColliderShape::Sphere: {
          const Vector3 d = a.center - b.center;
          return glm::dot(d, d) <= rr * rr;
        }
        case ColliderShape::Box:
          return DistanceToBox2(b, a.center) <= a.radius * a.radius;
        case ColliderShape::Capsule: {
          const Vector3 d = a.center - ClosestOnSegment(a.center, b.segmentA, b.segmentB);
          return glm::dot(d, d) <= rr * rr;
        }
      }
      break;
    case ColliderShape::Box:
      if (b.shape == ColliderShape::Box) return BoxBox(a, b);
      return SegmentBoxDistance2(b.segmentA, b.segmentB, a) <= b.radius * b.radius;
    case ColliderShape::Capsule:
      return SegmentSegmentDistance2(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= rr * rr;
  }
  return false;
}

Vector3 ClosestPoint(const WorldShape& s, const Vector3& p) {
  switch (s.shape) {
    case ColliderShape::Box:
      return ClosestOnBox(s, p);
    case ColliderShape::Sphere:
    case ColliderShape::Capsule: {
      const Vector3 core = s.shape == ColliderShape::Sphere ? s.center : ClosestOnSegment(p, s.segmentA, s.segmentB);
      const Vector3 d = p - core;
      const float len = std::sqrt(glm::dot(d, d));
      // This also catches p on the core itself, where len is 0 and the division would fail.
      return len <= s.radius ? p : core + d * (s.radius / len);
    }
  }
  return p;
}

bool RayHit(const WorldShape& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
  float t = 0.0f;
  switch (s.shape) {
    case ColliderShape::Sphere:
      if (!RaySphere(s.center, s.radius, ray, t)) return false;
      normal = math::Normalized(ray.GetPoint(t) - s.center);
      break;
    case ColliderShape::Box: {
      const Quaternion inv = glm::conjugate(s.rotation);
      const Vector3 o = inv * (ray.origin - s.center);
      const Vector3 d = inv * ray.direction;
      // Slab test: tmin is the latest entry into the three pairs of faces and tmax the earliest
      // exit. With half extents 1, a local origin of (-3, 0.5, 0) and direction +x, x gives 2 and
      // 4 while y and z are parallel and within, so the hit is at 2 on the x axis.
      float tmin = -1e30f, tmax = 1e30f;
      int hitAxis = 0;
      for (int axis = 0; axis < 3; ++axis) {
        // Parallel to these two faces: the ray misses if it starts outside them, and otherwise
        // they set no limit.
        if (std::fabs(d[axis]) < kEpsilon) {
          if (std::fabs(o[axis]) > s.halfExtents[axis]) return false;
          continue;
        }
        float t1 = (-s.halfExtents[axis] - o[axis]) / d[axis];
        float t2 = (s.halfExtents[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
          tmin = t1;
          hitAxis = axis;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      if (tmin < 0.0f) return false;  // inside, or behind
      t = tmin;
      Vector3 n(0.0f);
      // The face entered looks against the ray, so travel towards +x hits the -x face.
      n[hitAxis] = d[hitAxis] > 0.0f ? -1.0f : 1.0f;
      normal = s.rotation * n;
      break;
    }
    case ColliderShape::Capsule: {
      const Vector3 core = ClosestOnSegment(ray.origin, s.segmentA, s.segmentB);
      // Needed before the parts are tried: a ray starting in the middle of the capsule is outside
      // both end spheres and could otherwise hit one from within.
      if (math::SqrMagnitude(ray.origin - core) <= s.radius * s.radius) return false;
      bool found = false;
      float best = 1e30f;
      float ts = 0.0f;
      if (RaySphere(s.segmentA, s.radius, ray, ts) && ts < best) best = ts, found = true;
      if (RaySphere(s.segmentB, s.radius, ray, ts) && ts < best) best = ts, found = true;
      // The side: an infinite cylinder around the core, kept where it lies between the ends.
      const Vector3 axisVec = s.segmentB - s.segmentA;
      const float len = math::Magnitude(axisVec);
      if (len > kEpsilon) {
        const Vector3 axis = axisVec / len;
        const Vector3 m = ray.origin - s.segmentA;
        // Removing the parts along the axis leaves a ray against a circle. dPerp is usually
        // shorter than 1, hence the a in the formula; along the axis it is near 0 and only the end
        // spheres can be hit.
        const Vector3 dPerp = ray.direction - axis * glm::dot(ray.direction, axis);
        const Vector3 mPerp = m - axis * glm::dot(m, axis);
        const float a = glm::dot(dPerp, dPerp);
        const float b = glm::dot(mPerp, dPerp);
        const float c = glm::dot(mPerp, mPerp) - s.radius * s.radius;
        const float disc = b * b - a * c;
        if (a > kEpsilon && disc >= 0.0f) {
          const float tc = (-b - std::sqrt(disc)) / a;
          const float along = glm::dot(m + ray.direction * tc, axis);
          if (tc >= 0.0f && along >= 0.0f && along <= len && tc < best) best = tc, found = true;
        }
      }
      if (!found) return false;
      t = best;
      const Vector3 p = ray.GetPoint(t);
      normal = math::Normalized(p - ClosestOnSegment(p, s.segmentA, s.segmentB));
      break;
    }
  }
  // Beyond the range distance keeps its old value though normal is already written, so both count
  // only when the result is true.
  if (t > maxDistance) return false;
  distance = t;
  return true;
}

}  // namespace engine
