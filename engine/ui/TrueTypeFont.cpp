// The one translation unit that compiles the TrueType reader.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace engine::ui {

// info keeps a pointer into bytes, so the two live together, and bytes must not be resized or
// replaced once stbtt_InitFont has run.
struct TrueTypeFont::Data {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  float emScale = 1.0f;  // font units -> em
};

// Needs the emScale that Load sets beforehand. The line metrics are kept in ems, so callers
// multiply them by a text size.
TrueTypeFont::TrueTypeFont(std::unique_ptr<Data> data) : data_(std::move(data)) {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * data_->emScale;
  descent_ = static_cast<float>(descent) * data_->emScale;
  lineGap_ = static_cast<float>(gap) * data_->emScale;
}

// Defined here because unique_ptr needs the complete Data to delete it.
TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Warning("font not found: " + path);
    return nullptr;
  }
  auto data = std::make_unique<Data>();
  // In one read of the file's size (a character at a time, the font's 760 KB took milliseconds).
  file.seekg(0, std::ios::end);
  // tellg gives -1 on failure, so the check below skips both an unreadable size and an empty file.
  const std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  if (size > 0) {
    data->bytes.resize(static_cast<size_t>(size));
    // A short read drops everything, so a truncated font takes the same failure path as an empty
    // file.
    if (!file.read(reinterpret_cast<char*>(data->bytes.data()), size)) data->bytes.clear();
  }
  // stb_truetype takes no buffer length, so an empty buffer must not reach it. Index 0 picks the
  // first font of a collection, and a negative offset means the data is no font.
  const int offset = data->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(data->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset)) {
    Log::Warning("not a TrueType font: " + path);
    return nullptr;
  }
  // The scale for an em of one pixel is also the size of a font unit in ems: with 2048 units per
  // em it is 1/2048, and an advance of 1024 becomes 0.5.
  data->emScale = stbtt_ScaleForMappingEmToPixels(&data->info, 1.0f);
  return std::unique_ptr<TrueTypeFont>(new TrueTypeFont(std::move(data)));
}

float TrueTypeFont::Advance(char32_t codepoint) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&data_->info, static_cast<int>(codepoint), &advance, &bearing);
  return static_cast<float>(advance) * data_->emScale;
}

float TrueTypeFont::Kerning(char32_t left, char32_t right) const {
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&data_->info, static_cast<int>(left), static_cast<int>(right))) *
         data_->emScale;
}

// Index 0 is the font's missing-glyph shape, so it counts as absent.
bool TrueTypeFont::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint)) != 0;
}

GlyphBitmap TrueTypeFont::Rasterize(char32_t codepoint, float pixelsPerEm) const {
  GlyphBitmap bitmap;
  const float scale = stbtt_ScaleForMappingEmToPixels(&data_->info, pixelsPerEm);
  unsigned char* pixels = stbtt_GetCodepointBitmap(&data_->info, scale, scale, static_cast<int>(codepoint),
                                                   &bitmap.width, &bitmap.height, &bitmap.offsetX, &bitmap.offsetY);
  // The pixels are copied so that stb_truetype's own buffer can be freed at once. A glyph without
  // an outline, such as a space, comes back null and leaves an empty bitmap.
  if (pixels) {
    bitmap.pixels.assign(pixels, pixels + static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    stbtt_FreeBitmap(pixels, nullptr);
  } else {
    bitmap.width = bitmap.height = 0;
  }
  return bitmap;
}

}  // namespace engine::ui
