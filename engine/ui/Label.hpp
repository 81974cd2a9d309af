#pragma once
// A text in a rectangle, with the rich-text markup of RichText.hpp.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/ui/RichText.hpp"

namespace engine::ui {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label final : public Component {
 public:
  float fontSize = 48.0f;  // canvas units per em
  Color color{1.0f};
  HorizontalAlign horizontalAlign = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool raycastTarget = false;
  // Drawn behind the glyphs a little to each side, where text stands over the 3D world; a clear
  // colour (alpha 0) draws none.
  Color outline{0.0f, 0.0f, 0.0f, 0.0f};
  // Null: the user-interface font of the engine (UISystem).
  const FontMetrics* font = nullptr;

  const std::string& text() const { return text_; }
  // Every call counts as a redraw, also with the same text; the layout is redone only when the text
  // changed. The text is copied into the label's own string, whose room is reused.
  void SetText(std::string_view text) {
    if (text != text_) {
      text_.assign(text);
      ++textRevision_;
    }
    ++revision_;
  }
  int revision() const { return revision_; }
  // Room for a text of this many characters: setting one later asks the heap for nothing.
  void ReserveText(size_t characters) { text_.reserve(characters); }

  // The text laid out and aligned in the element's rectangle, canvas units.
  TextLayout Layout() const { return AlignedLayout(); }
  // The text laid out with the pen starting at (0, 0) and the block's top at y = 0.
  TextLayout LayoutUnaligned() const { return UnalignedLayout(); }
  // The same layouts kept by the label: laid out again only when the text (SetText), size, colour
  // or font changed, aligned again only when the rectangle or the alignment changed too.
  const TextLayout& AlignedLayout() const;
  const TextLayout& UnalignedLayout() const;

 private:
  const FontMetrics& Font() const;
  std::string text_;
  int revision_ = 0;
  int textRevision_ = 0;

  struct TextKey {
    int revision = -1;
    float fontSize = 0.0f;
    Color color{0.0f};
    const FontMetrics* font = nullptr;
    const SpriteMetrics* sprites = nullptr;
    bool operator==(const TextKey&) const = default;
  };
  struct PlaceKey {
    TextKey text;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
    bool operator==(const PlaceKey&) const = default;
  };
  mutable TextLayout unaligned_, aligned_;
  mutable TextKey unalignedKey_;
  mutable PlaceKey alignedKey_;
};

}  // namespace engine::ui
