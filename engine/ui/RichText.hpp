#pragma once
// Rich-text layout: a marked-up text into positioned glyphs and inline pictures.
//
// Tags (names in any case):
//   <size=N%>  glyphs of N percent of the label's size; <size=N> N canvas units; </size> back to 100%
//   <sprite index=N> (or <sprite=N>)  picture N of the icon sheet, inline, one em square at the
//              current size, resting on the line's descender; the pen advances past the drawing
//              inside that square by the lead and trail of SpriteMetrics.hpp
//   <space=Nem> moves the pen N em of the current size (negative values pull back); <space=N> N units
//   <color=#RRGGBB> or #RRGGBBAA  colour of the following glyphs; </color> back to the label's colour
//   <br> and a newline  start a new line
// Anything else between angle brackets (an unknown tag, a known one with a bad value, a lone '<')
// is not markup: it is laid out as the literal text, so a typo shows on screen instead of vanishing.
// Spaces advance the pen but produce no glyph.
//
// Coordinates: canvas units, y up, the pen starting at x = 0 and the block's top at y = 0.
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteMetrics.hpp"

namespace engine::ui {

struct TextGlyph {
  char32_t codepoint = 0;
  Vector2 pen{0.0f};  // on the baseline, where the glyph's origin sits
  float size = 0.0f;  // canvas units per em
  float advance = 0.0f;
  Color color{1.0f};
  int line = 0;
};

struct TextSprite {
  int index = 0;
  Rect rect;  // the picture's whole cell
  SpriteShape shape;  // where the drawing stands inside the cell
  // The drawing's own box: what the neighbouring glyphs must stay clear of.
  Rect drawing() const { return Rect{rect.x + shape.left * rect.width, rect.y, shape.width() * rect.width, rect.height}; }
  Color color{1.0f};  // pictures keep their own colours: white
  int line = 0;
};

struct TextLine {
  float baseline = 0.0f;
  float width = 0.0f;  // from x = 0 to the furthest glyph edge or pen position
  float ascent = 0.0f;
  float descent = 0.0f;  // negative
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;
  std::vector<TextSprite> sprites;
  std::vector<TextLine> lines;
  float width = 0.0f;
  float height = 0.0f;
  // Moves everything by offset.
  void Translate(const Vector2& offset);
};

// sprites: the pictures' widths; null treats every picture as filling its cell.
TextLayout LayoutRichText(std::string_view text, float fontSize, const Color& color, const FontMetrics& font,
                          const SpriteMetrics* sprites = nullptr);
// The same into `out`, reusing the memory its lists hold: no allocation once they are big enough.
void LayoutRichText(std::string_view text, float fontSize, const Color& color, const FontMetrics& font,
                    TextLayout& out, const SpriteMetrics* sprites = nullptr);

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine::ui
