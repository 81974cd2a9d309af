#pragma once
// An RGBA picture in memory, rows from the top, and its PNG file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace engine::render {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4, rows from the top

  Image() = default;
  Image(int w, int h, const Color& fill = Color(0.0f));
  bool Empty() const { return width <= 0 || height <= 0; }
  // x from the left, y from the top; outside the picture gives transparent black.
  Color At(int x, int y) const;
  void Set(int x, int y, const Color& color);
  // Blends colour over the pixel by its alpha.
  void Blend(int x, int y, const Color& color);
  // Rows from the bottom, as OpenGL reads them, into rows from the top.
  static Image FromBottomUp(int width, int height, const std::uint8_t* rgba);
};

// Writes the picture as PNG; false (and a log line) when the file cannot be written.
bool SavePng(const std::string& path, const Image& image);

}  // namespace engine::render
