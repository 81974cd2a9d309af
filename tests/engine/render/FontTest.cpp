/*
 * Checks Font without a window: first the UTF-8 decoding, which needs no font file, then the line
 * layout against the measured width and the baseline, and last that a failed load returns null.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.hpp"

using engine::render::Font;

TEST(FontCodePoints, DecodesUtf8AndReplacesBrokenSequences) {
  struct Case {
    const char* text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x9A\x80", U"\U0001F680"},
      {"\xC3", U"\uFFFD"},          // cut short
      {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},  // bad continuation
      {"\x80z", U"\uFFFDz"},        // stray continuation byte
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    const std::string_view text(c.text);
    // NextCodePoint moves i itself, so it has to advance on broken input too or the loop would
    // never end. E2 28 A1 gives U+FFFD for E2 alone, then 28 as "(", then U+FFFD for A1.
    for (size_t i = 0; i < text.size();) decoded.push_back(Font::NextCodePoint(text, i));
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

TEST(Font, LaysOutALineOnItsBaseline) {
  auto font = Font::Load(Font::DefaultPath());
  if (!font) GTEST_SKIP() << "the default font is not installed";
  std::vector<engine::render::GlyphQuad> quads;
  // The returned x includes the start at 10; y grows upwards.
  const float end = font->Layout("Hi g", {10.0f, 100.0f}, 20.0f, quads);
  ASSERT_EQ(quads.size(), 3u) << "the space draws nothing";
  EXPECT_NEAR(end - 10.0f, font->Measure("Hi g", 20.0f), 1e-3f);
  EXPECT_LT(quads[0].min.x, quads[1].min.x);
  EXPECT_NEAR(quads[0].min.y, 100.0f, 1.5f) << "capitals stand on the baseline";
  EXPECT_GT(quads[0].max.y, 110.0f);
  EXPECT_LT(quads[2].min.y, 97.0f) << "the g hangs below it";
  EXPECT_GT(font->Measure("Hello", 40.0f), 1.9f * font->Measure("Hello", 20.0f));
}

TEST(Font, MissingFileGivesNothing) { EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr); }
