/*
 * Stores colours as bytes and blends the four nearest pixels back into floats. A direction goes
 * through LongitudeLatitude and MapCoordinates to u and v, then Sample reads the pixels.
 */
#include "engine/hexgrid/SphereMap.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

SphereMap::SphereMap(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
  }
}

void SphereMap::SetPixel(int x, int y, const Color& color) {
  std::uint8_t* p = Pixel(x, y);
  for (int c = 0; c < 4; ++c) p[c] = ToByte(color[c]);
}

Color SphereMap::Sample(float u, float v) const {
  if (empty() || !std::isfinite(u) || !std::isfinite(v)) return Color(0.0f);
  // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0 gives x = -0.5, so the
  // last and first columns blend equally across the seam.
  const float x = u * static_cast<float>(width_) - 0.5f;
  const float y = std::clamp(v * static_cast<float>(height_) - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  const float x0f = std::floor(x), y0f = std::floor(y);
  const float fx = x - x0f, fy = y - y0f;
  // The remainder of a negative number is negative or zero, so the width is added before the
  // second remainder: -1 in width 4 gives 3.
  auto wrap = [this](long value) { return static_cast<int>(((value % width_) + width_) % width_); };
  const int x0 = wrap(static_cast<long>(x0f)), x1 = wrap(static_cast<long>(x0f) + 1);
  const int y0 = static_cast<int>(y0f), y1 = std::min(y0 + 1, height_ - 1);
  Color result(0.0f);
  for (int c = 0; c < 4; ++c) {
    const float bottom = math::LerpUnclamped(Pixel(x0, y0)[c], Pixel(x1, y0)[c], fx);
    const float top = math::LerpUnclamped(Pixel(x0, y1)[c], Pixel(x1, y1)[c], fx);
    result[c] = math::LerpUnclamped(bottom, top, fy) / 255.0f;
  }
  return result;
}

Color SphereMap::SampleDirection(const Vector3& direction) const {
  const Vector2 uv = MapCoordinates(direction);
  return Sample(uv.x, uv.y);
}

Vector2 SphereMap::LongitudeLatitude(const Vector3& direction) {
  const float length = glm::length(direction);
  // Also catches a NaN length; such a direction lands on the middle of the map.
  if (!(length > 0.0f)) return Vector2(0.0f);
  const float longitude = std::atan2(direction.x, direction.z);
  // Rounding can push the ratio just past 1, where asin would give NaN.
  const float latitude = std::asin(std::clamp(direction.y / length, -1.0f, 1.0f));
  return {longitude, latitude};
}

Vector2 SphereMap::MapCoordinates(const Vector3& direction) {
  const Vector2 lonLat = LongitudeLatitude(direction);
  return {0.5f + lonLat.x / (2.0f * math::Pi), 0.5f + lonLat.y / math::Pi};
}

}  // namespace engine
