#pragma once
// The planet's three maps (height, water and colour), made at start from a fixed seed so that every
// run and every machine gets the same continents and oceans, and the tile indices in the map's
// configuration always name the same places.
//
// Continents come from layered smooth noise over the sphere (no seam at the date line); the sea
// level is set so that `landFraction` of the surface is land. Lowland is laid round `homeDirection`
// so that the player's first base always stands on land.
#include <cstdint>

#include "engine/hexgrid/SphereMap.hpp"

namespace game {

struct PlanetTextureSettings {
  std::uint32_t seed = 20240611u;
  int width = 256;
  int height = 128;
  float landFraction = 0.36f;
  engine::Vector3 homeDirection{0.0f, 0.0f, 0.0f};  // zero: no home patch
  float homeRadiusDegrees = 14.0f;

  bool operator==(const PlanetTextureSettings&) const = default;
};

struct PlanetTextures {
  engine::SphereMap heightMap;  // red = elevation 0..1 (0 under the sea)
  engine::SphereMap waterMask;  // alpha 0 on water, 255 on land
  engine::SphereMap colors;

  static PlanetTextures Generate(const PlanetTextureSettings& settings);
};

}  // namespace game
