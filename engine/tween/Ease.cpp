/*
 * Turns a tween's progress into eased progress by a closed formula for the chosen ease. Evaluate
 * settles progress at or beyond either end first, so rounding in a formula cannot shift the ends,
 * and then picks the formula. The power eases share helpers that take the order as a parameter.
 * Nothing here keeps state between calls.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

#include "engine/math/Math.hpp"

namespace engine {

namespace {

float Pow(float base, int exponent) {
  float result = 1.0f;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// Power ease of the given order, eased in, out or both.
float In(float t, int order) { return Pow(t, order); }
float Out(float t, int order) { return 1.0f - Pow(1.0f - t, order); }
// The halves meet at 0.5. For order 2, t = 0.25 gives 2 x 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
float InOut(float t, int order) {
  return t < 0.5f ? Pow(2.0f, order - 1) * Pow(t, order) : 1.0f - Pow(-2.0f * t + 2.0f, order) / 2.0f;
}

// n is d squared, so the four parabolas join at 1, at t = 1/d, 2/d and 2.5/d. Between the joins
// they dip to 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float c1 = kBackOvershoot;
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return In(t, 2);
    case Ease::OutQuad:
      return Out(t, 2);
    case Ease::InOutQuad:
      return InOut(t, 2);
    case Ease::InCubic:
      return In(t, 3);
    case Ease::OutCubic:
      return Out(t, 3);
    case Ease::InOutCubic:
      return InOut(t, 3);
    case Ease::InQuart:
      return In(t, 4);
    case Ease::OutQuart:
      return Out(t, 4);
    case Ease::InOutQuart:
      return InOut(t, 4);
    case Ease::InSine:
      return 1.0f - std::cos(t * math::Pi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * math::Pi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(math::Pi * t) - 1.0f) / 2.0f;
    case Ease::InBack:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      // Peaks at about 1.1 near t = 0.58, so setters must cope with values past the end.
      return 1.0f + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c2 + 1.0f) * u - c2) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c2 + 1.0f) * u + c2) + 2.0f) / 2.0f;
    }
    case Ease::OutBounce:
      return OutBounce(t);
  }
  return t;
}

}  // namespace engine
