#pragma once
// The engine's seeded generator. The same seed gives the same sequence on every platform.
#include <cstdint>

#include "engine/math/Math.hpp"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextUInt();
  // min inclusive, max exclusive; returns min when max <= min.
  int Range(int min, int max);
  // Both ends inclusive.
  float Range(float min, float max);
  float Value();  // 0..1, both inclusive
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace engine
