#pragma once
// A TrueType font baked into a glyph atlas (white, coverage in alpha) and simple line layout.
// Coordinates are y up: a line's baseline starts at the given origin.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.hpp"

namespace engine::render {

struct GlyphQuad {
  Vector2 min, max;      // y up
  Vector2 uvMin, uvMax;  // uv rows from the top of the atlas
};

class Font {
 public:
  // The game's default font file.
  static const char* DefaultPath();
  // Null (and a log line) when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path, float bakedPixelHeight = 48.0f);
  ~Font();

  const Image& atlas() const { return atlas_; }
  float ascent(float size) const { return ascent_ * size; }
  float descent(float size) const { return descent_ * size; }  // negative: below the baseline
  float lineHeight(float size) const { return (ascent_ - descent_ + lineGap_) * size; }

  float Measure(std::string_view utf8, float size) const;
  // Appends the glyphs of one line; returns the pen's x after the last glyph.
  float Layout(std::string_view utf8, const Vector2& origin, float size, std::vector<GlyphQuad>& out) const;

  // The next code point of a UTF-8 text (a broken sequence gives U+FFFD and moves one byte on).
  static char32_t NextCodePoint(std::string_view text, size_t& index);

 private:
  struct Glyph;
  Font() = default;
  const Glyph* Find(char32_t codePoint) const;

  Image atlas_;
  std::vector<char32_t> codePoints_;
  std::vector<Glyph> glyphs_;
  float bakedHeight_ = 48.0f;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0.0f;  // per pixel of size
};

}  // namespace engine::render
