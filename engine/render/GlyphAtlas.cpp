/*
 * Packs rasterised glyphs and ready-made pictures into one image in rows called shelves and hands
 * back their texture rectangles. Quad looks a codepoint up and has Add bake it on a miss; Add and
 * Place both get their room from Allocate, which also marks the image as changed. Nothing is ever
 * moved or freed, so a rectangle once returned stays valid for the atlas's life.
 */
#include "engine/render/GlyphAtlas.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace engine::render {

GlyphAtlas::GlyphAtlas(const ui::TrueTypeFont& font, float bakedPixelsPerEm)
    : font_(font), baked_(bakedPixelsPerEm), image_(kWidth, kHeight, Color(1.0f, 1.0f, 1.0f, 0.0f)) {}

bool GlyphAtlas::Allocate(int width, int height, int& x, int& y) {
  constexpr int kGap = 1;  // keeps linear filtering from bleeding between glyphs
  // A block that would cross the right edge starts a new shelf below the tallest block so far: a
  // shelf at y 1 whose tallest block is 40 high puts the next at 1 + 40 + 1 = 42.
  if (shelfX_ + width + kGap > kWidth) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + kGap;
    shelfHeight_ = 0;
  }
  // The 2 is the left margin plus the gap on the right, so the widest block that fits is 1022
  // pixels.
  if (shelfY_ + height + kGap > kHeight || width + 2 > kWidth) {
    if (!fullReported_) Log::Warning("the glyph atlas is full; further letters are not drawn");
    fullReported_ = true;
    return false;
  }
  x = shelfX_;
  y = shelfY_;
  shelfX_ += width + kGap;
  shelfHeight_ = std::max(shelfHeight_, height);
  changed_ = true;
  return true;
}

bool GlyphAtlas::Place(const Image& picture, Vector2& uvMin, Vector2& uvMax) {
  int left = 0, top = 0;
  if (picture.width <= 0 || picture.height <= 0 || !Allocate(picture.width, picture.height, left, top)) return false;
  for (int y = 0; y < picture.height; ++y) {
    const auto from = picture.pixels.begin() + static_cast<long>(y) * picture.width * 4;
    std::copy(from, from + picture.width * 4, image_.pixels.begin() + (static_cast<long>(top + y) * kWidth + left) * 4);
  }
  uvMin = Vector2(static_cast<float>(left) / kWidth, static_cast<float>(top) / kHeight);
  uvMax =
      Vector2(static_cast<float>(left + picture.width) / kWidth, static_cast<float>(top + picture.height) / kHeight);
  return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Add(char32_t codepoint) {
  Entry entry;
  const ui::GlyphBitmap bitmap = font_.Rasterize(codepoint, baked_);
  int left = 0, top = 0;
  if (bitmap.width > 0 && bitmap.height > 0 && Allocate(bitmap.width, bitmap.height, left, top)) {
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        // Four values per pixel, and + 3 is alpha: only coverage is written, and the colour stays
        // the white of the constructor.
        const size_t to = (static_cast<size_t>(top + y) * kWidth + static_cast<size_t>(left + x)) * 4 + 3;
        image_.pixels[to] = bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x];
      }
    }
    entry.drawable = true;
    entry.uvMin = Vector2(static_cast<float>(left) / kWidth, static_cast<float>(top) / kHeight);
    entry.uvMax =
        Vector2(static_cast<float>(left + bitmap.width) / kWidth, static_cast<float>(top + bitmap.height) / kHeight);
    // The bitmap's top row is offsetY below the baseline (y down); in y up its bottom is at
    // -(offsetY + height).
    entry.offset = Vector2(static_cast<float>(bitmap.offsetX), -static_cast<float>(bitmap.offsetY + bitmap.height));
    entry.size = Vector2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
  }
  // Glyphs without pixels or room are stored too, as not drawable, so they are not rasterised
  // again. The returned reference survives later insertions, as unordered_map never moves its
  // elements.
  return entries_.emplace(codepoint, entry).first->second;
}

bool GlyphAtlas::Quad(char32_t codepoint, const Vector2& pen, float size, GlyphQuad& out) {
  auto found = entries_.find(codepoint);
  const Entry& entry = found != entries_.end() ? found->second : Add(codepoint);
  if (!entry.drawable) return false;
  // With glyphs baked at 64, a size of 32 halves both offset and extent.
  const float scale = size / baked_;
  out.min = pen + entry.offset * scale;
  out.max = out.min + entry.size * scale;
  out.uvMin = entry.uvMin;
  out.uvMax = entry.uvMax;
  return true;
}

}  // namespace engine::render
