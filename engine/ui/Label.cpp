#include "engine/ui/Label.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::ui {

const FontMetrics& Label::Font() const { return font ? *font : UISystem::For(engine()).font(); }

TextLayout Label::LayoutUnaligned() const { return LayoutRichText(text_, fontSize, color, Font()); }

TextLayout Label::Layout() const {
  TextLayout layout = LayoutUnaligned();
  const RectTransform* rt = GetComponent<RectTransform>();
  const Rect box = rt ? rt->rect() : Rect{};
  float top = box.y + box.height;
  if (verticalAlign == VerticalAlign::Middle) top -= (box.height - layout.height) * 0.5f;
  if (verticalAlign == VerticalAlign::Bottom) top = box.y + layout.height;
  const auto lineOffset = [&](int line) {
    const float width = layout.lines[static_cast<size_t>(line)].width;
    switch (horizontalAlign) {
      case HorizontalAlign::Left:
        return box.x;
      case HorizontalAlign::Center:
        return box.x + (box.width - width) * 0.5f;
      case HorizontalAlign::Right:
        return box.x + box.width - width;
    }
    return box.x;
  };
  for (TextGlyph& g : layout.glyphs) g.pen += Vector2(lineOffset(g.line), top);
  for (TextSprite& s : layout.sprites) {
    s.rect.x += lineOffset(s.line);
    s.rect.y += top;
  }
  for (TextLine& l : layout.lines) l.baseline += top;
  return layout;
}

}  // namespace engine::ui
