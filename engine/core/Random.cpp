/*
 * Produces random numbers from a 64-bit state that NextUInt advances by one step per draw. The
 * other methods derive their results from those draws, so adding, dropping or reordering a draw
 * changes everything that follows for a given seed.
 */
#include "engine/core/Random.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// PCG32 (XSH RR): small, fast and well distributed.
void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through all 2^64 values; seed 1 gives 3.
  increment_ = (seed << 1u) | 1u;
  NextUInt();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + increment_;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rotation is 0, into a shift by 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t value;
  do {
    // For a span of 10 the limit is 4294967290, so the six highest draws are retried.
    value = NextUInt();
  } while (value >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(value % span));
}

float Random::Value() {
  constexpr std::uint32_t kMax = (1u << 24) - 1u;
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kMax);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vector2 Random::InsideUnitCircle() {
  const float angle = Range(0.0f, 2.0f * math::Pi);
  // Area grows with the square of the radius, so without the root points would crowd the centre.
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Range(0.0f, 2.0f * math::Pi);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

}  // namespace engine
