#include "engine/render/GlyphAtlas.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace engine::render {

GlyphAtlas::GlyphAtlas(const ui::TrueTypeFont& font, float bakedPixelsPerEm)
    : font_(font), baked_(bakedPixelsPerEm), image_(kWidth, kHeight, Color(1.0f, 1.0f, 1.0f, 0.0f)) {}

const GlyphAtlas::Entry& GlyphAtlas::Add(char32_t codepoint) {
  Entry entry;
  const ui::GlyphBitmap bitmap = font_.Rasterize(codepoint, baked_);
  if (bitmap.width > 0 && bitmap.height > 0) {
    constexpr int kGap = 1;  // keeps linear filtering from bleeding between glyphs
    if (shelfX_ + bitmap.width + kGap > kWidth) {
      shelfX_ = 1;
      shelfY_ += shelfHeight_ + kGap;
      shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height + kGap > kHeight || bitmap.width + 2 > kWidth) {
      if (!fullReported_) Log::Warning("the glyph atlas is full; further letters are not drawn");
      fullReported_ = true;
    } else {
      for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
          const size_t to = (static_cast<size_t>(shelfY_ + y) * kWidth + static_cast<size_t>(shelfX_ + x)) * 4 + 3;
          image_.pixels[to] = bitmap.pixels[static_cast<size_t>(y) * bitmap.width + x];
        }
      }
      entry.drawable = true;
      entry.uvMin = Vector2(static_cast<float>(shelfX_) / kWidth, static_cast<float>(shelfY_) / kHeight);
      entry.uvMax = Vector2(static_cast<float>(shelfX_ + bitmap.width) / kWidth,
                            static_cast<float>(shelfY_ + bitmap.height) / kHeight);
      // The bitmap's top row is offsetY below the baseline (y down); in y up its bottom is at
      // -(offsetY + height).
      entry.offset = Vector2(static_cast<float>(bitmap.offsetX), -static_cast<float>(bitmap.offsetY + bitmap.height));
      entry.size = Vector2(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
      shelfX_ += bitmap.width + kGap;
      shelfHeight_ = std::max(shelfHeight_, bitmap.height);
      changed_ = true;
    }
  }
  return entries_.emplace(codepoint, entry).first->second;
}

bool GlyphAtlas::Quad(char32_t codepoint, const Vector2& pen, float size, GlyphQuad& out) {
  auto found = entries_.find(codepoint);
  const Entry& entry = found != entries_.end() ? found->second : Add(codepoint);
  if (!entry.drawable) return false;
  const float scale = size / baked_;
  out.min = pen + entry.offset * scale;
  out.max = out.min + entry.size * scale;
  out.uvMin = entry.uvMin;
  out.uvMax = entry.uvMax;
  return true;
}

}  // namespace engine::render
