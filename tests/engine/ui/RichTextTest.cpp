/*
 * Checks how marked-up text is laid out into glyphs, sprites and lines, and how the font file is
 * loaded and rasterized. Most tests lay out a short string with the Lay helper and compare pen
 * positions with sums of the font's own measures, so they do not depend on one face's numbers.
 * Those measures are in ems and are multiplied by the text size. Malformed markup and bytes that
 * are not valid UTF-8 are expected to give visible glyphs rather than errors.
 */
#include <gtest/gtest.h>

#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/RichText.hpp"

using namespace engine;
using namespace engine::ui;

namespace {

// The real face, so that the measures are those the player sees.
const FontMetrics& Font() {
  // Loaded on the first call and kept, so the returned reference stays valid for later tests. If
  // loading fails, the fixed metrics stand in and the layout tests can still run; the availability
  // test reports the failure.
  static const std::unique_ptr<TrueTypeFont> font = TrueTypeFont::Load(kDefaultFontPath);
  static const FixedFontMetrics fallback;
  return font ? static_cast<const FontMetrics&>(*font) : fallback;
}

// At size 100 an em is 100 units, so a measure of 0.2 em shows up as 20.
TextLayout Lay(const std::string& text, float size = 100.0f) { return LayoutRichText(text, size, Color(1.0f), Font()); }

std::string Codepoints(const TextLayout& layout) {
  std::string out;
  // The cast keeps one byte, so this suits ASCII text only. Spaces have no glyph and are missing
  // from the result.
  for (const TextGlyph& g : layout.glyphs) out += static_cast<char>(g.codepoint);
  return out;
}

TEST(RichText, RealFontIsAvailable) {
  ASSERT_NE(TrueTypeFont::Load(kDefaultFontPath), nullptr);
  EXPECT_EQ(TrueTypeFont::Load("/nonexistent/font.ttf"), nullptr);
}

TEST(RichText, PlainTextAdvancesByTheFontsWidths) {
  const TextLayout layout = Lay("AW");
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, 0.0f);
  EXPECT_NEAR(layout.glyphs[1].pen.x, (Font().Advance('A') + Font().Kerning('A', 'W')) * 100.0f, 1e-3);
  // The top of the text is y = 0 and y grows upwards, so the first baseline lies one ascent below
  // zero.
  EXPECT_NEAR(layout.glyphs[0].pen.y, -Font().Ascent() * 100.0f, 1e-3);
  EXPECT_GT(layout.width, 100.0f);
}

// A picture filling its cell advances the pen by the lead, one em and the trail.
constexpr float kSquareSpriteAdvance = kSpriteLead + 1.0f + kSpriteTrail;

// Pictures 0 and 1 drawn in the middle half of their cells, the rest filling theirs.
class NarrowSprites : public SpriteMetrics {
 public:
  // The two numbers are the left and right edges of the drawing as fractions of its cell, so 0.25
  // to 0.75 is half an em wide.
  SpriteShape Shape(int index) const override { return index <= 1 ? SpriteShape{0.25f, 0.75f} : SpriteShape{}; }
};

TEST(RichText, InlineSpriteTakesTheWidthOfItsDrawingAndAGap) {
  const TextLayout layout = Lay("<sprite index=3>5");
  ASSERT_EQ(layout.sprites.size(), 1u);
  ASSERT_EQ(layout.glyphs.size(), 1u);
  EXPECT_EQ(layout.sprites[0].index, 3);
  EXPECT_FLOAT_EQ(layout.sprites[0].rect.x, kSpriteLead * 100.0f);
  EXPECT_FLOAT_EQ(layout.sprites[0].rect.width, 100.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, kSquareSpriteAdvance * 100.0f);
  EXPECT_EQ(Codepoints(layout), "5");

  // A narrow drawing: its cell is pulled left so the drawing starts after the lead, and the pen
  // moves past the drawing, not past the cell.
  const NarrowSprites narrow;
  // The cell starts a quarter em before the lead, which puts the drawing right after it. The pen
  // then moves by the lead, 0.5 em of drawing and the trail.
  const TextLayout close = LayoutRichText("<sprite index=1>5", 100.0f, Color(1.0f), Font(), &narrow);
  ASSERT_EQ(close.sprites.size(), 1u);
  EXPECT_FLOAT_EQ(close.sprites[0].rect.x, (kSpriteLead - 0.25f) * 100.0f);
  EXPECT_FLOAT_EQ(close.sprites[0].drawing().x, kSpriteLead * 100.0f);
  EXPECT_FLOAT_EQ(close.sprites[0].drawing().width, 50.0f);
  EXPECT_FLOAT_EQ(close.glyphs[0].pen.x, (kSpriteLead + 0.5f + kSpriteTrail) * 100.0f);
}

// Percentages refer to the base size and not to the size in force: 100% after 125% gives 100, not
// 125. Only the sprite is at 125, and it alone sets the ascent of the line.
TEST(RichText, SizeScalesGlyphsAndSprites) {
  const TextLayout layout = Lay("<size=125%><sprite index=0><size=100%>7<size=50%>7");
  ASSERT_EQ(layout.glyphs.size(), 2u);
  EXPECT_FLOAT_EQ(layout.sprites[0].rect.width, 125.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, kSquareSpriteAdvance * 125.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[0].size, 100.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[1].size, 50.0f);
  EXPECT_NEAR(layout.glyphs[1].pen.x - layout.glyphs[0].pen.x, Font().Advance('7') * 100.0f, 1e-3);
  // The tallest item sets the line's ascent.
  EXPECT_NEAR(layout.lines[0].ascent, Font().Ascent() * 125.0f, 1e-3);
}

TEST(RichText, SpaceInEmMovesThePenAndNegativePullsBack) {
  struct Case {
    const char* text;
    float expectedPen;  // where the digit starts, with a 100-unit em
  };
  const float sprite = kSquareSpriteAdvance * 100.0f;
  const Case cases[] = {
      {"<sprite index=0><space=0.2em>1", sprite + 20.0f},
      {"<sprite index=0><space=-0.3em>1", sprite - 30.0f},
      {"<size=200%><space=-0.5em><size=100%>1", -100.0f},  // em of the size in force
      {"<space=12>1", 12.0f},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Lay(c.text);
    ASSERT_EQ(layout.glyphs.size(), 1u) << c.text;
    EXPECT_NEAR(layout.glyphs[0].pen.x, c.expectedPen, 1e-3) << c.text;
  }
}

// The closing tag brings back the colour passed to the layout. Six hex digits carry no alpha, so
// the glyph is opaque, and 0x81 is 129 of 255, about 0.506.
TEST(RichText, ColorAppliesToTheFollowingGlyphs) {
  const TextLayout layout = LayoutRichText("a<color=#818181>b</color>c", 10.0f, Color(1, 0, 0, 1), Font());
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].color, Color(1, 0, 0, 1));
  EXPECT_NEAR(layout.glyphs[1].color.r, 0x81 / 255.0f, 1e-6);
  EXPECT_EQ(layout.glyphs[1].color.a, 1.0f);
  EXPECT_EQ(layout.glyphs[2].color, Color(1, 0, 0, 1));
}

TEST(RichText, BreakStartsALineBelow) {
  const TextLayout layout = Lay("ab<br>c\nd");
  ASSERT_EQ(layout.lines.size(), 3u);
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[2].line, 1);
  EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 0.0f);
  EXPECT_LT(layout.glyphs[2].pen.y, layout.glyphs[0].pen.y);
  // The descent is negative, so subtracting it makes the step larger.
  const float lineStep = (Font().Ascent() - Font().Descent() + Font().LineGap()) * 100.0f;
  EXPECT_NEAR(layout.glyphs[0].pen.y - layout.glyphs[2].pen.y, lineStep, 1e-3);
  // Three lines have only two gaps between them, so one line gap is taken off the three steps.
  EXPECT_NEAR(layout.height, 3 * lineStep - Font().LineGap() * 100.0f, 1e-2);
}

// A tag that is unknown or has a bad value is kept character by character, so the mistake shows on
// screen. A negative sprite index counts as bad too and must not produce a sprite. The last case
// is valid markup: its break adds a line but no glyph.
TEST(RichText, UnknownOrBrokenMarkupShowsAsText) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"<b>x", "<b>x"},
      {"<color=red>x", "<color=red>x"},
      {"<color=#12345G>x", "<color=#12345G>x"},
      {"<sprite index=-1>", "<spriteindex=-1>"},  // the space advances without a glyph
      {"<size=abc%>x", "<size=abc%>x"},
      {"1 < 2", "1<2"},
      {"a<", "a<"},
      {"<BR>x", "x"},  // names in any case
  };
  for (const Case& c : cases) {
    const TextLayout layout = Lay(c.text);
    EXPECT_EQ(Codepoints(layout), c.shown) << c.text;
    EXPECT_TRUE(layout.sprites.empty()) << c.text;
  }
}

TEST(RichText, Utf8DecodesToCodepoints) {
  // A two-byte sequence, a three-byte one, and 0xFF, which cannot occur in valid UTF-8. That last
  // byte becomes one replacement character instead of being dropped.
  const TextLayout layout = Lay("\xC3\xA9\xE2\x82\xAC\xFF");
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[0].codepoint, U'\u00E9');
  EXPECT_EQ(layout.glyphs[1].codepoint, U'\u20AC');
  EXPECT_EQ(layout.glyphs[2].codepoint, U'\uFFFD');
}

TEST(RichText, RasterizesGlyphsForTheRenderer) {
  const auto font = TrueTypeFont::Load(kDefaultFontPath);
  ASSERT_NE(font, nullptr);
  const GlyphBitmap a = font->Rasterize('A', 32.0f);
  EXPECT_GT(a.width, 10);
  EXPECT_GT(a.height, 10);
  EXPECT_LT(a.offsetY, 0);  // above the baseline
  // One entry per pixel, with no padding at the ends of rows.
  EXPECT_EQ(a.pixels.size(), static_cast<size_t>(a.width * a.height));
  // A space has nothing to draw, so its bitmap is empty and callers must accept a width of 0.
  EXPECT_EQ(font->Rasterize(' ', 32.0f).width, 0);
}

}  // namespace
