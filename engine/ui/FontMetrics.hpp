#pragma once
// What text layout needs to know about a font. Every measure is a fraction of the em, so a glyph
// of size s (canvas units per em) advances s * Advance(c).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Ascent() const = 0;   // above the baseline, positive
  virtual float Descent() const = 0;  // below the baseline, negative
  virtual float LineGap() const = 0;
  virtual float Advance(char32_t codepoint) const = 0;
  virtual float Kerning(char32_t /*left*/, char32_t /*right*/) const { return 0.0f; }
};

// Every glyph the same width: the stand-in when no font file can be read, and handy in tests.
class FixedFontMetrics : public FontMetrics {
 public:
  explicit FixedFontMetrics(float advance = 0.6f, float ascent = 0.8f, float descent = -0.2f, float gap = 0.0f)
      : advance_(advance), ascent_(ascent), descent_(descent), gap_(gap) {}
  float Ascent() const override { return ascent_; }
  float Descent() const override { return descent_; }
  float LineGap() const override { return gap_; }
  float Advance(char32_t) const override { return advance_; }

 private:
  float advance_, ascent_, descent_, gap_;
};

// An 8-bit coverage bitmap of one glyph, for the renderer's glyph atlas.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int offsetX = 0;                   // from the pen to the bitmap's left edge, pixels
  int offsetY = 0;                   // from the baseline to the bitmap's top row, pixels, y down (negative above)
  std::vector<std::uint8_t> pixels;  // width * height, row by row from the top
};

// A TrueType font read from a file: metrics for layout and glyph bitmaps for drawing.
class TrueTypeFont : public FontMetrics {
 public:
  // Null (and a log line) when the file cannot be read or is not a font.
  static std::unique_ptr<TrueTypeFont> Load(const std::string& path);
  ~TrueTypeFont() override;

  float Ascent() const override { return ascent_; }
  float Descent() const override { return descent_; }
  float LineGap() const override { return lineGap_; }
  float Advance(char32_t codepoint) const override;
  float Kerning(char32_t left, char32_t right) const override;
  bool HasGlyph(char32_t codepoint) const;
  GlyphBitmap Rasterize(char32_t codepoint, float pixelsPerEm) const;

 private:
  struct Data;
  explicit TrueTypeFont(std::unique_ptr<Data> data);
  std::unique_ptr<Data> data_;
  float ascent_ = 0.8f;
  float descent_ = -0.2f;
  float lineGap_ = 0.0f;
};

// The game's text face, from the system's DejaVu package.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace engine::ui
