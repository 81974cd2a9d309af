#pragma once
// Glyphs of a TrueType font rasterised on first use into one texture (white, coverage in alpha),
// shelf by shelf. Glyphs are baked at one size and scaled to the size asked for. Pictures placed
// first share the texture (the user interface's icons, plain white, a disc), so that a screen of
// text and pictures draws from one texture.
#include <unordered_map>

#include "engine/math/Math.hpp"
#include "engine/render/Image.hpp"

namespace engine::ui {
class TrueTypeFont;
}

namespace engine::render {

struct GlyphQuad {
  Vector2 min, max;      // y up
  Vector2 uvMin, uvMax;  // uv rows from the top of the atlas
};

class GlyphAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 1024;

  explicit GlyphAtlas(const ui::TrueTypeFont& font, float bakedPixelsPerEm = 64.0f);

  // The quad of a glyph whose origin sits at pen (y up) at size pixels per em. False for glyphs
  // without pixels (a space) and when the atlas is full.
  bool Quad(char32_t codepoint, const Vector2& pen, float size, GlyphQuad& out);
  // Copies a picture into the atlas; its texture rectangle (uv rows from the top). False when it
  // does not fit.
  bool Place(const Image& picture, Vector2& uvMin, Vector2& uvMax);

  const Image& image() const { return image_; }
  // Glyphs were added since the last ClearChanged (the texture needs an upload).
  bool changed() const { return changed_; }
  void ClearChanged() { changed_ = false; }
  size_t GlyphCount() const { return entries_.size(); }

 private:
  struct Entry {
    bool drawable = false;
    Vector2 uvMin{0.0f}, uvMax{0.0f};
    Vector2 offset{0.0f};  // from the pen to the bitmap's bottom left, baked pixels, y up
    Vector2 size{0.0f};    // baked pixels
  };
  const Entry& Add(char32_t codepoint);
  // Room for a width × height block on the shelves: its top left, or false when full.
  bool Allocate(int width, int height, int& x, int& y);

  const ui::TrueTypeFont& font_;
  float baked_;
  Image image_;
  std::unordered_map<char32_t, Entry> entries_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool changed_ = true;
  bool fullReported_ = false;
};

}  // namespace engine::render
