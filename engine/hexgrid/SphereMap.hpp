#pragma once
// A picture wrapped round a sphere by longitude and latitude (RGBA, 8 bits a channel).
//
// u runs with the longitude (see MapCoordinates), v from the south pole (v = 0, the first row of
// pixels) to the north pole (v = 1). Sampling is bilinear, wrapping round in u and clamped at the
// poles.
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine {

class SphereMap {
 public:
  SphereMap() = default;
  SphereMap(int width, int height, Color fill = Color(0.0f));

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }

  // Pixel (x, y), y = 0 at the south pole; channels 0..255.
  std::uint8_t* Pixel(int x, int y) { return pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4; }
  const std::uint8_t* Pixel(int x, int y) const {
    return pixels_.data() + (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  }
  void SetPixel(int x, int y, const Color& color);
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }

  // Channels 0..1; an empty map answers transparent black.
  Color Sample(float u, float v) const;
  Color SampleDirection(const Vector3& direction) const;

  // Longitude in −π..π (0 along +z, π/2 along +x) and latitude in −π/2..π/2 (+y is north) of a
  // direction, and the map coordinates u = 0.5 + longitude / 2π, v = 0.5 + latitude / π.
  static Vector2 LongitudeLatitude(const Vector3& direction);
  static Vector2 MapCoordinates(const Vector3& direction);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
