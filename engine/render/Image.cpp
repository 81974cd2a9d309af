/*
 * Keeps a picture as four bytes per pixel and converts to and from float colours at the edges. At
 * and Set check the bounds themselves, so Blend, which reads through one and writes through the
 * other, ignores pixels outside the picture.
 */
#include "engine/render/Image.hpp"

#include <cstring>

#include "engine/core/Log.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::render {
namespace {
// Adding a half before the cast rounds to nearest: 0.5 gives 128, where truncation would give 127.
// Clamping first keeps the result within 0 to 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(math::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int w, int h, const Color& fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) Set(x, y, fill);
  }
}

Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color(0.0f);
  const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::Set(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

void Image::Blend(int x, int y, const Color& c) {
  const Color under = At(x, y);
  const float a = math::Clamp01(c.a);
  const float outA = a + under.a * (1.0f - a);
  // Both layers are fully transparent here, and the next line would divide by zero.
  if (outA <= 0.0f) return;
  // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha: half-opaque
  // white over half-opaque black has alpha 0.75 and grey 0.667.
  const Vector3 rgb = (Vector3(c) * a + Vector3(under) * under.a * (1.0f - a)) / outA;
  Set(x, y, Color(rgb, outA));
}

Image Image::FromBottomUp(int w, int h, const std::uint8_t* rgba) {
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(static_cast<size_t>(w) * h * 4);
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) std::memcpy(&image.pixels[y * row], rgba + (h - 1 - y) * row, row);
  return image;
}

bool SavePng(const std::string& path, const Image& image) {
  if (image.Empty() ||
      !stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    Log::Error("cannot write the picture " + path);
    return false;
  }
  return true;
}

}  // namespace engine::render
