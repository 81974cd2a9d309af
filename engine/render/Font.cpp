/*
 * Bakes a fixed set of characters from a TrueType file into one texture at a single pixel height,
 * then turns UTF-8 lines into textured quads by scaling the baked metrics. Load fills codePoints_
 * and glyphs_ in step, and Find uses the position in one to reach the other. Layout and Measure
 * decode and fall back to '?' in the same way, so a measured width matches the pen's travel; a
 * change to one needs the same change in the other.
 */
#include "engine/render/Font.hpp"

#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace engine::render {

struct Font::Glyph {
  stbtt_packedchar packed;
};

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;
// A run of count code points from first: {32, 95} covers 32 to 126. That run must stay first in
// kRanges, because Find indexes glyphs_ with codePoint - 32.
struct Range {
  int first;
  int count;
};
// Latin text, Latin-1 letters and a few signs the game shows.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2191, 1}, {0x00D7, 1}};
}  // namespace

const char* Font::DefaultPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

// Defined here because destroying the glyph vector needs the complete Glyph type.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, float bakedPixelHeight) {
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
    Log::Error("cannot read the font " + path);
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->bakedHeight_ = bakedPixelHeight;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The scale at which ascent minus descent is one pixel, so the metrics only need multiplying by
  // a text size. Ascent 1900 and descent -500 give 0.79 and -0.21.
  const float scale = stbtt_ScaleForPixelHeight(&info, 1.0f);
  font->ascent_ = static_cast<float>(ascent) * scale;
  font->descent_ = static_cast<float>(descent) * scale;
  font->lineGap_ = static_cast<float>(gap) * scale;

  std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasWidth) * kAtlasHeight);
  stbtt_pack_context pack;
  stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, kAtlasHeight, 0, 1, nullptr);
  stbtt_PackSetOversampling(&pack, 1, 1);
  for (const Range& range : kRanges) {
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(range.count));
    if (!stbtt_PackFontRange(&pack, data.data(), 0, bakedPixelHeight, range.first, range.count, packed.data())) {
      Log::Warning("the font atlas of " + path + " is full; some letters are missing");
    }
    // Letters that did not fit are stored too, keeping both lists in step; their zeroed records
    // draw nothing and advance nothing.
    for (int i = 0; i < range.count; ++i) {
      font->codePoints_.push_back(static_cast<char32_t>(range.first + i));
      font->glyphs_.push_back({packed[static_cast<size_t>(i)]});
    }
  }
  stbtt_PackEnd(&pack);

  font->atlas_ = Image(kAtlasWidth, kAtlasHeight, Color(1.0f, 1.0f, 1.0f, 0.0f));
  for (size_t i = 0; i < coverage.size(); ++i) font->atlas_.pixels[i * 4 + 3] = coverage[i];
  return font;
}

const Font::Glyph* Font::Find(char32_t codePoint) const {
  // The first range is printable ASCII, in order.
  if (codePoint >= 32 && codePoint < 127) return &glyphs_[codePoint - 32];
  for (size_t i = 0; i < codePoints_.size(); ++i) {
    if (codePoints_[i] == codePoint) return &glyphs_[i];
  }
  return nullptr;
}

char32_t Font::NextCodePoint(std::string_view text, size_t& index) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(index);
  // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte in this
  // place gives 0.
  int length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || index + static_cast<size_t>(length) > text.size()) {
    ++index;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload: 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
  char32_t cp = length == 1 ? first : first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(index + static_cast<size_t>(i));
    if ((next & 0xC0) != 0x80) {
      ++index;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  index += static_cast<size_t>(length);
  return cp;
}

float Font::Layout(std::string_view utf8, const Vector2& origin, float size, std::vector<GlyphQuad>& out) const {
  const float scale = size / bakedHeight_;
  float x = origin.x;
  for (size_t i = 0; i < utf8.size();) {
    const Glyph* glyph = Find(NextCodePoint(utf8, i));
    if (!glyph) glyph = Find(U'?');
    if (!glyph) continue;
    const stbtt_packedchar& p = glyph->packed;
    // A space has an empty box: no quad, but the pen still moves.
    if (p.x1 > p.x0) {
      GlyphQuad quad;
      // The baked offsets grow downwards, so they are subtracted and yoff2 gives the bottom. With
      // origin.y 100, scale 0.5, yoff -30 and yoff2 5, the quad spans 97.5 to 115. uvMin.y
      // therefore belongs to max.y.
      quad.min = {x + p.xoff * scale, origin.y - p.yoff2 * scale};
      quad.max = {x + p.xoff2 * scale, origin.y - p.yoff * scale};
      quad.uvMin = {static_cast<float>(p.x0) / kAtlasWidth, static_cast<float>(p.y0) / kAtlasHeight};
      quad.uvMax = {static_cast<float>(p.x1) / kAtlasWidth, static_cast<float>(p.y1) / kAtlasHeight};
      out.push_back(quad);
    }
    x += p.xadvance * scale;
  }
  return x;
}

float Font::Measure(std::string_view utf8, float size) const {
  const float scale = size / bakedHeight_;
  float width = 0.0f;
  for (size_t i = 0; i < utf8.size();) {
    const Glyph* glyph = Find(NextCodePoint(utf8, i));
    if (!glyph) glyph = Find(U'?');
    if (glyph) width += glyph->packed.xadvance * scale;
  }
  return width;
}

}  // namespace engine::render
