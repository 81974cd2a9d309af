/*
 * Scalar, vector and quaternion helpers that guard their degenerate inputs, such as zero lengths
 * and equal ends, by returning a plain value instead of dividing by zero. The angle helpers build
 * on Repeat and DeltaAngle, and the quaternion blends on SlerpUnclamped, so turns go the shorter
 * way. Nothing is kept between calls: SmoothDamp's velocity lives with the caller, who must pass
 * the same variable each time.
 */
#include "engine/math/Math.hpp"

#include <algorithm>
#include <cmath>

namespace engine::math {

float Clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return std::min(std::max(value, min), max); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: a 10, b 0, value 2.5 gives -7.5 / -10 =
  // 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Repeat(float t, float length) {
  if (length <= 0.0f) return 0.0f;
  // floor, unlike fmod, brings negatives into range: -30 over 360 gives 330. The clamp catches
  // rounding just outside the range, so the result can equal length itself.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  // One period is there and back. With length 3, t = 4 stays 4 within 6, and 3 - |4 - 3| = 2, on
  // the way back.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. Exact opposites give +180.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aiming at current + delta rather than target takes the shorter way across 0. The result isn't
  // wrapped: 358 towards 10 by 5 gives 363.
  return MoveTowards(current, current + delta, maxDelta);
}

bool Approximately(float a, float b) {
  // The tolerance is relative above magnitude 1 (about 0.001 at 1000) and never falls below 1e-6,
  // so values near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A polynomial approximation of exp(-x), which stays between 0 and 1 for any non-negative
  // deltaTime, so long frames don't make the spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    // result was just set to target, so the velocity becomes zero and the next call starts from
    // rest.
    velocity = deltaTime > 0.0f ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
  const Vector3 delta = target - current;
  const float length = glm::length(delta);
  // The zero test also protects the division below when maxDistance is negative.
  if (length <= maxDistance || length == 0.0f) return target;
  return current + delta / length * maxDistance;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime) {
  // Each axis is its own spring, so one axis may reach its target and stop while the others still
  // move.
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  const float length = glm::length(v);
  if (length <= maxLength || length == 0.0f) return v;
  return v / length * maxLength;
}

Vector3 Normalized(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-8f ? v / length : Vector3(0.0f);
}

float Magnitude(const Vector3& v) { return glm::length(v); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

float Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos gives NaN.
  return std::acos(Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f)) * Rad2Deg;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqr = SqrMagnitude(planeNormal);
  if (sqr < 1e-15f) return v;
  // Dividing by the squared length means planeNormal need not be a unit vector.
  return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * Clamp01(t); }

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 z = Normalized(forward);
  if (SqrMagnitude(z) == 0.0f) return Identity();
  Vector3 x = glm::cross(up, z);
  if (SqrMagnitude(x) < 1e-12f) {
    // forward is parallel to up: pick any perpendicular right vector.
    x = glm::cross(std::fabs(z.y) < 0.99f ? Up() : Forward(), z);
  }
  x = Normalized(x);
  // z and x are perpendicular unit vectors here, so y is one too, and the matrix is a pure
  // rotation.
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Euler(float x, float y, float z) {
  const Quaternion qx = glm::angleAxis(x * Deg2Rad, Right());
  const Quaternion qy = glm::angleAxis(y * Deg2Rad, Up());
  const Quaternion qz = glm::angleAxis(z * Deg2Rad, Forward());
  // Quaternion products apply right to left: z first, y last.
  return qy * qx * qz;
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; for R = Ry * Rx * Rz the row-2 / column-1 element is -sin(x).
  const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::fabs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn about y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  auto wrap = [](float radians) {
    float degrees = radians * Rad2Deg;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    // A tiny negative angle would otherwise read as nearly 360 instead of 0.
    if (degrees >= 360.0f - 1e-4f) degrees = 0.0f;
    return degrees;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalized(axis);
  if (SqrMagnitude(n) == 0.0f) return Identity();
  return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Normalized(from);
  const Vector3 b = Normalized(to);
  if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f) return Identity();
  const float cosTheta = glm::dot(a, b);
  if (cosTheta > 1.0f - 1e-6f) return Identity();
  if (cosTheta < -1.0f + 1e-6f) {
    // Opposite directions: half a turn about any axis perpendicular to from.
    Vector3 axis = glm::cross(Forward(), a);
    if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Right(), a);
    return glm::angleAxis(Pi, Normalized(axis));
  }
  const Vector3 axis = glm::cross(a, b);
  // s is twice the cosine of half the angle, which gives the quaternion without trigonometry. For
  // 90 degrees s is 1.414, so w and the axis part are both 0.707 long. The near-opposite case
  // returned above, since s would approach zero there.
  const float s = std::sqrt((1.0f + cosTheta) * 2.0f);
  return glm::normalize(Quaternion(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {
    // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
    b = -b;
    cosTheta = -cosTheta;
  }
  // At small angles sinTheta nears zero and the weights below lose precision, so a normalised
  // straight blend stands in.
  if (cosTheta > 0.9995f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(Clamp(cosTheta, -1.0f, 1.0f));
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return glm::normalize(a * wa + b * wb);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Clamp01(t);
  const Quaternion b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
  return glm::normalize(a * (1.0f - t) + b * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // The dot product is the cosine of half the angle, hence the doubling; its absolute value treats
  // q and -q as equal.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and maxDegrees 30, t is 1/3. The cap at 1 stops at the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  // Scaling the rotation's columns equals rotation times scale, so a point is scaled first, then
  // rotated, then moved.
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

Vector3 TransformPoint(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }
// w = 0 leaves out the translation, as suits directions and offsets; scale still applies.
Vector3 TransformVector(const Matrix4& m, const Vector3& v) { return Vector3(m * Vector4(v, 0.0f)); }

}  // namespace engine::math
