/*
 * Turns shapes into pixel coverage. The hard-edged shapes each give Fill a bounding box and an
 * inside test; Fill samples every pixel in the box and blends the colour in proportion to the
 * hits. FillSoftDisc has its own loop, since its alpha varies smoothly and one evaluation per
 * pixel is enough. Both blend over what is already there, so the order of calls decides what lies
 * on top.
 */
#include "engine/render/Painter.hpp"

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {
constexpr int kSamples = 4;  // per axis: 16 coverage samples per pixel
}

template <class Inside>
void Painter::Fill(const Vector2& min, const Vector2& max, const Color& color, Inside inside) {
  // Rounding outwards keeps partly covered border pixels. A box wholly off the image leaves the
  // first bound above the last, so the loops do nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(min.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(min.y)));
  const int x1 = std::min(image_.width - 1, static_cast<int>(std::ceil(max.x)));
  const int y1 = std::min(image_.height - 1, static_cast<int>(std::ceil(max.y)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit in the middle of a 4 by 4 grid, at offsets 0.125, 0.375, 0.625 and 0.875.
          const Vector2 p(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                          static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples);
          if (inside(p)) ++hits;
        }
      }
      if (hits > 0) {
        Color c = color;
        // A pixel with 8 of its 16 samples inside gets half the colour's alpha.
        c.a *= static_cast<float>(hits) / (kSamples * kSamples);
        image_.Blend(x, y, c);
      }
    }
  }
}

void Painter::FillRect(const Vector2& min, const Vector2& max, const Color& color) {
  // The far edges are excluded, so a sample on an edge shared by two rectangles counts for only
  // one.
  Fill(min, max, color, [&](const Vector2& p) { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; });
}

void Painter::FillDisc(const Vector2& centre, float radius, const Color& color) {
  const float r2 = radius * radius;
  Fill(centre - Vector2(radius), centre + Vector2(radius), color,
       [&](const Vector2& p) { return glm::dot(p - centre, p - centre) <= r2; });
}

void Painter::FillRing(const Vector2& centre, float outer, float inner, const Color& color) {
  Fill(centre - Vector2(outer), centre + Vector2(outer), color, [&](const Vector2& p) {
    const float d2 = glm::dot(p - centre, p - centre);
    return d2 <= outer * outer && d2 >= inner * inner;
  });
}

void Painter::FillPolygon(const std::vector<Vector2>& points, const Color& color) {
  if (points.size() < 3) return;
  Vector2 min = points[0], max = points[0];
  for (const Vector2& p : points) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  Fill(min, max, color, [&](const Vector2& p) {
    bool in = false;
    // Starting j at the last point closes the outline.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vector2& a = points[i];
      const Vector2& b = points[j];
      // Each edge crossing to the right of p flips the answer. The first test also skips level
      // edges, which would divide by zero. In a square from 0 to 4, the point (1, 2) meets only
      // the right side: one flip, inside.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  });
}

void Painter::FillSoftDisc(const Vector2& centre, float radius, const Color& color) {
  const int x0 = std::max(0, static_cast<int>(centre.x - radius));
  const int y0 = std::max(0, static_cast<int>(centre.y - radius));
  const int x1 = std::min(image_.width - 1, static_cast<int>(centre.x + radius));
  const int y1 = std::min(image_.height - 1, static_cast<int>(centre.y + radius));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = math::Clamp01(glm::length(p - centre) / radius);
      // The curve is level at both ends, so neither centre nor rim shows a crease; halfway out it
      // gives 0.5.
      const float fall = 1.0f - t * t * (3.0f - 2.0f * t);
      if (fall <= 0.0f) continue;
      Color c = color;
      c.a *= fall;
      image_.Blend(x, y, c);
    }
  }
}

}  // namespace engine::render
