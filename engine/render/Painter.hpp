#pragma once
// Draws simple anti-aliased shapes into an Image on the CPU: the renderer's small textures (disc,
// soft blob) and the icon sheet. Coordinates are pixels of the image, y from the top.
#include <vector>

#include "engine/render/Image.hpp"

namespace engine::render {

class Painter {
 public:
  explicit Painter(Image& image) : image_(image) {}

  void FillRect(const Vector2& min, const Vector2& max, const Color& color);
  void FillDisc(const Vector2& centre, float radius, const Color& color);
  void FillRing(const Vector2& centre, float outer, float inner, const Color& color);
  // A convex or concave polygon (even-odd rule).
  void FillPolygon(const std::vector<Vector2>& points, const Color& color);
  // Alpha falls from the colour's alpha at the centre to 0 at the radius, smoothly.
  void FillSoftDisc(const Vector2& centre, float radius, const Color& color);

  Image& target() { return image_; }

 private:
  template <class Inside>
  void Fill(const Vector2& min, const Vector2& max, const Color& color, Inside inside);

  Image& image_;
};

}  // namespace engine::render
