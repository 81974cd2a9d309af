/*
 * Turns a string with markup into positioned glyphs, sprites and lines. LayoutRichText scans the
 * text once, handing known tags to Builder::Apply and decoded characters to Builder::Character.
 * Both move a pen along the open line and record its largest size and its width. Closing a line
 * fixes its baseline, and Finish then writes the baselines into the glyphs and sprites, so it must
 * be the last call. Coordinates are y up from the top of the block, so baselines normally come out
 * negative.
 */
#include "engine/ui/RichText.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace engine::ui {
namespace {

// Tags we know are short; a longer body is copied into a string (rare, and never markup we know
// in practice), a short one into the caller's buffer, so laying out allocates nothing.
std::string_view Lower(std::string_view text, char (&buffer)[48], std::string& longer) {
  char* out = buffer;
  if (text.size() > sizeof buffer) {
    longer.assign(text);
    out = longer.data();
  }
  for (size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  // The view points into the caller's buffer or string, so it is valid only as long as they are.
  return {out, text.size()};
}

// Accepts an optional sign, digits and one point: "-1.5", ".5" and "5." parse, while "-", "." and
// "1.2.3" give nothing. The whole text must be a number.
std::optional<float> ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // from_chars for float is not available on every toolchain we build with: parse by hand.
  size_t i = 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') {
    negative = text[i] == '-';
    ++i;
  }
  double value = 0.0, scale = 1.0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (point) {
        scale /= 10.0;
        value += (c - '0') * scale;
      } else {
        value = value * 10.0 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return static_cast<float>(negative ? -value : value);
}

// One code point from UTF-8; a broken sequence gives U+FFFD and skips one byte.
char32_t NextCodepoint(std::string_view text, size_t& i) {
  // The caller must pass an i inside the text, since the lead byte is read without a check.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask strips the length bits from the lead. For the bytes C3 A9 the length is 2, C3 & 1F is
  // 3, and (3 << 6) | 29 gives E9 (all hexadecimal).
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<size_t>(k));
    if ((next & 0xC0) != 0x80) {
      // Skipping just one byte lets decoding pick up again at the byte that broke the sequence.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<size_t>(length);
  return cp;
}

struct Tag {
  enum class Kind { Size, SizeEnd, Sprite, Space, Color, ColorEnd, Break } kind;
  float number = 0.0f;
  bool percent = false;  // size
  bool em = false;       // space
  Color color{1.0f};
};

// The tag between '<' and '>', or nothing when it is not markup we know.
std::optional<Tag> ParseTag(std::string_view body) {
  char buffer[48];
  std::string longer;
  const std::string_view tag = Lower(body, buffer, longer);
  const auto valueOf = [&](std::string_view prefix) -> std::optional<std::string_view> {
    // The value must have at least one character, so "size=" alone is not markup and gets drawn as
    // text.
    if (tag.size() <= prefix.size() || tag.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return tag.substr(prefix.size());
  };
  if (tag == "br") return Tag{Tag::Kind::Break};
  if (tag == "/size") return Tag{Tag::Kind::SizeEnd};
  if (tag == "/color") return Tag{Tag::Kind::ColorEnd};
  if (auto value = valueOf("size=")) {
    Tag result{Tag::Kind::Size};
    std::string_view number = *value;
    if (!number.empty() && number.back() == '%') {
      result.percent = true;
      number.remove_suffix(1);
    }
    const auto parsed = ParseNumber(number);
    // A size may be zero but not negative; a negative space further down is allowed and moves the
    // pen back.
    if (!parsed || *parsed < 0.0f) return std::nullopt;
    result.number = *parsed;
    return result;
  }
  if (auto value = valueOf("space=")) {
    Tag result{Tag::Kind::Space};
    std::string_view number = *value;
    // "1.5em" becomes 1.5 with em set, to be multiplied by the text size in force when the tag is
    // applied.
    if (number.size() > 2 && number.substr(number.size() - 2) == "em") {
      result.em = true;
      number.remove_suffix(2);
    }
    const auto parsed = ParseNumber(number);
    if (!parsed) return std::nullopt;
    result.number = *parsed;
    return result;
  }
  if (auto value = valueOf("color=")) {
    Tag result{Tag::Kind::Color};
    if (!ParseHexColor(*value, result.color)) return std::nullopt;
    return result;
  }
  std::optional<std::string_view> index = valueOf("sprite index=");
  if (!index) index = valueOf("sprite=");
  if (index) {
    int number = 0;
    const auto [end, error] = std::from_chars(index->data(), index->data() + index->size(), number);
    // Trailing characters, overflow and negative numbers all refuse the tag, so a sprite that gets
    // into the layout has an index of 0 or more.
    if (error != std::errc() || end != index->data() + index->size() || number < 0) return std::nullopt;
    Tag result{Tag::Kind::Sprite};
    result.number = static_cast<float>(number);
    return result;
  }
  return std::nullopt;
}

class Builder {
 public:
  // Lays out into `layout`, keeping the memory its lists already hold.
  Builder(float fontSize, const Color& color, const FontMetrics& font, const SpriteMetrics* sprites,
          TextLayout& layout)
      : layout_(layout),
        baseSize_(fontSize),
        baseColor_(color),
        size_(fontSize),
        color_(color),
        font_(font),
        sprites_(sprites) {
    layout_.glyphs.clear();
    layout_.sprites.clear();
    layout_.lines.clear();
    layout_.width = 0.0f;
    layout_.height = 0.0f;
    // One line is open from here until Finish, which is what lets line() and CloseLine use the
    // last entry without a check.
    OpenLine();
  }

  void Apply(const Tag& tag) {
    switch (tag.kind) {
      case Tag::Kind::Size:
        // Percentages refer to the label's base size, not the current one: at base 48, 50% is 24
        // even inside another size tag. No stack is kept, so an end tag goes back to the base size
        // or colour whatever the nesting.
        size_ = tag.percent ? baseSize_ * tag.number / 100.0f : tag.number;
        break;
      case Tag::Kind::SizeEnd:
        size_ = baseSize_;
        break;
      case Tag::Kind::Color:
        color_ = tag.color;
        break;
      case Tag::Kind::ColorEnd:
        color_ = baseColor_;
        break;
      case Tag::Kind::Space:
        Advance(tag.em ? tag.number * size_ : tag.number);
        break;
      case Tag::Kind::Break:
        NewLine();
        break;
      case Tag::Kind::Sprite: {
        TextSprite sprite;
        sprite.index = static_cast<int>(tag.number);
        const SpriteShape shape = sprites_ ? sprites_->Shape(sprite.index) : SpriteShape{};
        const float left = penX_ + kSpriteLead * size_;  // where the drawing begins
        // The square is moved left by the blank margin of the picture, so that its visible part
        // starts at left. With a shape.left of 0.1 at size 40, that is 4 units.
        sprite.rect = Rect{left - shape.left * size_, font_.Descent() * size_, size_, size_};  // y from the baseline
        sprite.shape = shape;
        sprite.line = line();
        layout_.sprites.push_back(sprite);
        const float advance = (kSpriteLead + shape.width() + kSpriteTrail) * size_;
        // Measured before the pen moves, so the sprite counts toward the line's height as a
        // character of the same size would.
        Measure(size_, left + shape.width() * size_);
        previous_ = 0;
        Advance(advance);
        break;
      }
    }
  }

  void Character(char32_t cp) {
    if (cp == '\n') {
      NewLine();
      return;
    }
    // Dropping the carriage return makes a "\r\n" pair count as one line break.
    if (cp == '\r') return;
    // Kerning moves the pen before the glyph is placed. previous_ is 0 after a line start, a space
    // tag or a sprite, so no pair is formed across them.
    if (previous_ != 0) penX_ += font_.Kerning(previous_, cp) * size_;
    const float advance = font_.Advance(cp) * size_;
    // Blanks add no glyph, but they still advance the pen, count in the width and take part in
    // kerning.
    if (cp != ' ' && cp != '\t') {
      TextGlyph glyph;
      glyph.codepoint = cp;
      // The height stays 0 for now, because a larger character later on the same line would still
      // lower its baseline.
      glyph.pen = {penX_, 0.0f};
      glyph.size = size_;
      glyph.advance = advance;
      glyph.color = color_;
      glyph.line = line();
      layout_.glyphs.push_back(glyph);
    }
    Measure(size_, penX_ + advance);
    previous_ = cp;
    penX_ += advance;
    lineWidth_ = std::max(lineWidth_, penX_);
  }

  void Finish() {
    // The last line is still open here. For an empty text it is the sole line, so the block still
    // gets the height of one line.
    CloseLine();
    layout_.height = -bottom_;
    for (TextGlyph& g : layout_.glyphs) g.pen.y = layout_.lines[static_cast<size_t>(g.line)].baseline;
    for (TextSprite& s : layout_.sprites) s.rect.y += layout_.lines[static_cast<size_t>(s.line)].baseline;
  }

 private:
  int line() const { return static_cast<int>(layout_.lines.size()) - 1; }
  void OpenLine() {
    // Each line sits below the previous one's descender and gap.
    if (!layout_.lines.empty()) bottom_ -= gap_;
    layout_.lines.push_back(TextLine{});
    penX_ = 0.0f;
    lineWidth_ = 0.0f;
    lineSize_ = 0.0f;
    previous_ = 0;
  }
  void CloseLine() {
    TextLine& current = layout_.lines.back();
    // An empty line still takes the height of the current size.
    const float size = lineSize_ > 0.0f ? lineSize_ : size_;
    // The largest size on the line sets its height. With ascent 0.8, descent -0.2 and no gap, a
    // line of size 10 has its baseline at -8 and its bottom at -10; a following line of size 20
    // gets -26 and -30, for a total height of 30.
    current.ascent = font_.Ascent() * size;
    current.descent = font_.Descent() * size;
    // After a negative space the pen may stand left of the furthest glyph, and after a trailing
    // space tag to the right of it; the larger value counts.
    current.width = std::max(lineWidth_, penX_);
    current.baseline = bottom_ - current.ascent;
    bottom_ = current.baseline + current.descent;
    // Kept aside until another line opens, so the block's height does not include a gap under its
    // last line.
    gap_ = font_.LineGap() * size;
    layout_.width = std::max(layout_.width, current.width);
  }
  void NewLine() {
    CloseLine();
    OpenLine();
  }
  void Measure(float size, float right) {
    lineSize_ = std::max(lineSize_, size);
    lineWidth_ = std::max(lineWidth_, right);
  }
  void Advance(float amount) {
    penX_ += amount;
    previous_ = 0;
  }

  TextLayout& layout_;
  float bottom_ = 0.0f;  // the last closed line's descender, y up from the block's top
  float gap_ = 0.0f;     // below the last closed line
  float baseSize_;
  Color baseColor_;
  float size_;
  Color color_;
  const FontMetrics& font_;
  const SpriteMetrics* sprites_;
  float penX_ = 0.0f;
  float lineWidth_ = 0.0f;
  float lineSize_ = 0.0f;
  char32_t previous_ = 0;
};

}  // namespace

void TextLayout::Translate(const Vector2& offset) {
  for (TextGlyph& g : glyphs) g.pen += offset;
  for (TextSprite& s : sprites) {
    s.rect.x += offset.x;
    s.rect.y += offset.y;
  }
  for (TextLine& l : lines) l.baseline += offset.y;
}

bool ParseHexColor(std::string_view text, Color& out) {
  // Takes #rrggbb or #rrggbbaa; without the last pair alpha stays 1. "#ff8000" gives 1, about
  // 0.502, 0 and 1. On failure out keeps its old value.
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    int value = 0;
    const char* begin = text.data() + 1 + c * 2;
    // from_chars would accept a minus sign, so a pair such as "-f" has to be refused here.
    if (!std::isxdigit(static_cast<unsigned char>(begin[0])) || !std::isxdigit(static_cast<unsigned char>(begin[1]))) {
      return false;
    }
    const auto [end, error] = std::from_chars(begin, begin + 2, value, 16);
    if (error != std::errc() || end != begin + 2) return false;
    channels[c] = static_cast<float>(value) / 255.0f;
  }
  out = Color(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

TextLayout LayoutRichText(std::string_view text, float fontSize, const Color& color, const FontMetrics& font,
                          const SpriteMetrics* sprites) {
  TextLayout layout;
  LayoutRichText(text, fontSize, color, font, layout, sprites);
  return layout;
}

void LayoutRichText(std::string_view text, float fontSize, const Color& color, const FontMetrics& font,
                    TextLayout& out, const SpriteMetrics* sprites) {
  // The builder clears out's lists but keeps their capacity, so a caller that passes the same
  // layout again saves allocations.
  Builder builder(fontSize, color, font, sprites, out);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        // An unknown tag or a lone '<' falls through and is drawn as text, one character at a
        // time. In "a < b <br>" the first '<' pairs with the final '>' and is refused, yet the
        // real tag is still found when the scan reaches it.
        if (const auto tag = ParseTag(text.substr(i + 1, close - i - 1))) {
          builder.Apply(*tag);
          i = close + 1;
          continue;
        }
      }
    }
    builder.Character(NextCodepoint(text, i));
  }
  builder.Finish();
}

}  // namespace engine::ui
