/*
 * Turns a handful of settings into three longitude-latitude maps of one size. Each pixel becomes a
 * direction on the unit sphere, layered lattice noise gives that direction a value, and the sorted
 * values, weighted by area, give the sea level that splits water from land. The home patch is
 * raised only after the sea level is fixed, so it adds land without moving the other coasts. The
 * last result is kept in function statics with no lock, so Generate belongs on one thread.
 */
#include "game/map/PlanetTextures.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace game {

namespace {

using engine::Color;
using engine::Vector3;
namespace m = engine::math;

// Integer hash of a lattice point: the same on every platform (no library randomness).
float LatticeValue(int x, int y, int z, std::uint32_t seed) {
  // Unsigned arithmetic wraps in a defined way, so negative lattice coordinates hash as well as
  // positive ones. Changing any constant or shift here moves every continent.
  std::uint32_t h = seed;
  h ^= static_cast<std::uint32_t>(x) * 0x8da6b343u;
  h ^= static_cast<std::uint32_t>(y) * 0xd8163841u;
  h ^= static_cast<std::uint32_t>(z) * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // Only the top 24 bits are kept because a float holds them exactly; the result runs from 0 to
  // just under 1 (16777215 / 16777216).
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// The slope is zero at 0 and at 1, so neighbouring noise cells meet without a crease; 0.25 gives
// 0.15625 and 0.5 stays 0.5.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Smooth noise in 0..1 over space.
float ValueNoise(const Vector3& p, std::uint32_t seed) {
  // Floor, not a plain cast, finds the cell: -0.3 lies in cell -1 at fraction 0.7, while a cast
  // would give cell 0 and a negative fraction.
  const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
  const int x = static_cast<int>(fx), y = static_cast<int>(fy), z = static_cast<int>(fz);
  const float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy), tz = Smooth(p.z - fz);
  float corner[2][2][2];
  for (int dz = 0; dz < 2; ++dz)
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) corner[dz][dy][dx] = LatticeValue(x + dx, y + dy, z + dz, seed);
  float plane[2];
  for (int dz = 0; dz < 2; ++dz) {
    // Blends the eight corners along x, then y, then z; the corner indices run z, y, x.
    const float a = m::LerpUnclamped(corner[dz][0][0], corner[dz][0][1], tx);
    const float b = m::LerpUnclamped(corner[dz][1][0], corner[dz][1][1], tx);
    plane[dz] = m::LerpUnclamped(a, b, ty);
  }
  return m::LerpUnclamped(plane[0], plane[1], tz);
}

// Layers of noise, large shapes first; 0..1.
float Layered(const Vector3& direction, std::uint32_t seed) {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.7f;
  for (int octave = 0; octave < 5; ++octave) {
    // Each octave gets its own seed and a shifted origin, so the layers don't repeat one another's
    // pattern.
    sum += amplitude * ValueNoise(direction * frequency + Vector3(13.1f * static_cast<float>(octave)), seed + static_cast<std::uint32_t>(octave));
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.05f;
  }
  // The weights 1, 0.5, 0.25, 0.125 and 0.0625 add up to 1.9375; dividing by their sum keeps the
  // result in 0..1.
  return sum / total;
}

// Samples the pixel's centre, so no row falls exactly on a pole. Row 0 is the southernmost: with
// 128 rows it lies at about -89.3 degrees. The middle of the width looks along +z.
Vector3 DirectionOf(int x, int y, int width, int height) {
  const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
  const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
  const float longitude = (u - 0.5f) * 2.0f * m::Pi;
  const float latitude = (v - 0.5f) * m::Pi;
  return {std::cos(latitude) * std::sin(longitude), std::sin(latitude), std::cos(latitude) * std::cos(longitude)};
}

// Needs at least one stop, in ascending order; t outside the range takes the end colour. In the
// land ramp 0.285 lies between 0.12 and 0.45, and (0.285 - 0.12) / 0.33 mixes the two colours half
// and half.
Color Ramp(const std::vector<std::pair<float, Color>>& stops, float t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const float span = stops[i].first - stops[i - 1].first;
      return m::LerpColor(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
    }
  }
  return stops.back().second;
}

PlanetTextures Make(const PlanetTextureSettings& settings);

}  // namespace

PlanetTextures PlanetTextures::Generate(const PlanetTextureSettings& settings) {
  // The same settings make the same maps, and every visit to the map asks again with the same:
  // the last ones are kept and copied (the game's one thread makes planets).
  static PlanetTextureSettings lastSettings;
  static std::optional<PlanetTextures> last;
  // The check for an empty `last` is needed besides the comparison: default settings equal the
  // untouched lastSettings on the very first call.
  if (!last || settings != lastSettings) {
    last = Make(settings);
    lastSettings = settings;
  }
  return *last;
}

namespace {

PlanetTextures Make(const PlanetTextureSettings& settings) {
  // The lower bounds keep the pixel count above zero, which the front() and back() calls on the
  // sorted values rely on.
  const int width = std::max(4, settings.width), height = std::max(2, settings.height);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // A zero direction means no home patch and must stay zero, since normalizing it would divide by
  // zero.
  const Vector3 home = glm::dot(settings.homeDirection, settings.homeDirection) > 0.0f
                           ? glm::normalize(settings.homeDirection)
                           : Vector3(0.0f);
  const float homeCos = std::cos(settings.homeRadiusDegrees * m::Deg2Rad);

  std::vector<float> value(count);
  std::vector<std::pair<float, float>> weighted(count);  // value, share of the surface
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vector3 d = DirectionOf(x, y, width, height);
      const float v = Layered(d, settings.seed);
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      value[i] = v;
      // Every row has the same number of pixels, but rows near the poles cover less ground: at
      // latitude 60 a pixel counts half as much as at the equator. d.y is the sine of the
      // latitude, and the max absorbs rounding below zero.
      weighted[i] = {v, std::sqrt(std::max(0.0f, 1.0f - d.y * d.y))};  // cos(latitude)
    }
  }

  // The sea level leaves landFraction of the surface above it.
  std::vector<std::pair<float, float>> sorted = weighted;
  std::sort(sorted.begin(), sorted.end());
  float totalWeight = 0.0f;
  for (const auto& s : sorted) totalWeight += s.second;
  const float waterShare = 1.0f - m::Clamp01(settings.landFraction);
  float seaLevel = sorted.back().first, running = 0.0f;
  for (const auto& s : sorted) {
    running += s.second;
    // With a landFraction of 0.36, the walk from the lowest value up stops once 0.64 of the total
    // weight is passed. The pixel it stops at is itself water, because land must be strictly above
    // the sea level.
    if (running >= waterShare * totalWeight) {
      seaLevel = s.first;
      break;
    }
  }
  const float lowest = sorted.front().first, highest = sorted.back().first;

  // Lowland round the home point: at least a little above the sea, rising gently towards it.
  if (home != Vector3(0.0f)) {
    const float margin = 0.04f * (highest - seaLevel);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Runs from 0 at the patch's edge to 1 at the home point.
        const float closeness = (glm::dot(DirectionOf(x, y, width, height), home) - homeCos) / (1.0f - homeCos);
        if (closeness <= 0.0f) continue;
        float& v = value[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
        // Lifts the ground to 0.04 of the land's height range at the edge and to 0.2 from
        // closeness 0.5 inwards. The max leaves higher hills alone, and nothing rises past
        // `highest`, so `rise` below still ends at 1.
        v = std::max(v, seaLevel + margin * (1.0f + 4.0f * Smooth(std::min(1.0f, closeness * 2.0f))));
      }
    }
  }

  const std::vector<std::pair<float, Color>> land = {
      {0.0f, Color(0.85f, 0.80f, 0.55f, 1.0f)},  // beach
      {0.12f, Color(0.42f, 0.72f, 0.32f, 1.0f)},
      {0.45f, Color(0.30f, 0.58f, 0.26f, 1.0f)},
      {0.70f, Color(0.58f, 0.50f, 0.34f, 1.0f)},
      {0.88f, Color(0.50f, 0.46f, 0.44f, 1.0f)},
      {1.0f, Color(0.95f, 0.96f, 0.98f, 1.0f)},  // snow
  };
  const std::vector<std::pair<float, Color>> sea = {
      {0.0f, Color(0.36f, 0.72f, 0.88f, 1.0f)},
      {0.35f, Color(0.20f, 0.52f, 0.82f, 1.0f)},
      {1.0f, Color(0.10f, 0.28f, 0.62f, 1.0f)},
  };

  PlanetTextures textures;
  textures.heightMap = engine::SphereMap(width, height);
  textures.waterMask = engine::SphereMap(width, height);
  textures.colors = engine::SphereMap(width, height);
  for (int y = 0; y < height; ++y) {
    const float latitude = std::fabs((static_cast<float>(y) + 0.5f) / static_cast<float>(height) - 0.5f) * 180.0f;
    for (int x = 0; x < width; ++x) {
      const float v = value[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      const bool isLand = v > seaLevel;
      if (isLand) {
        const float rise = (v - seaLevel) / std::max(1e-6f, highest - seaLevel);
        // Even the lowest shore starts at 0.15, a clear step above the sea's 0, and the highest
        // peak reaches 1.
        const float elevation = 0.15f + 0.85f * rise;
        textures.heightMap.SetPixel(x, y, Color(elevation, elevation, elevation, 1.0f));
        textures.waterMask.SetPixel(x, y, Color(1.0f));
        Color c = Ramp(land, rise);
        if (latitude > 72.0f) c = m::LerpColor(c, Color(0.93f, 0.95f, 0.98f, 1.0f), 0.8f);  // polar ice
        textures.colors.SetPixel(x, y, c);
      } else {
        // The small divisor limit covers a sea level equal to the lowest value, where the depth is
        // then 0.
        const float depth = (seaLevel - v) / std::max(1e-6f, seaLevel - lowest);
        textures.heightMap.SetPixel(x, y, Color(0.0f, 0.0f, 0.0f, 1.0f));
        textures.waterMask.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, 0.0f));
        textures.colors.SetPixel(x, y, Ramp(sea, depth));
      }
    }
  }
  return textures;
}

}  // namespace

}  // namespace game
