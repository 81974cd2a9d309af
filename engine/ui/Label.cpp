/*
 * Lays out a label's text in two cached stages: first the markup at the origin, then the alignment
 * inside the element's rectangle. Each stage compares a key of its inputs with the one stored last
 * time and works again only on a difference. The references returned point at these caches, so a
 * later call may rewrite what they show.
 */
#include "engine/ui/Label.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::ui {

const FontMetrics& Label::Font() const { return font ? *font : UISystem::For(engine()).font(); }

const TextLayout& Label::UnalignedLayout() const {
  const FontMetrics& font = Font();
  const SpriteMetrics& sprites = UISystem::For(engine()).sprites();
  const TextKey key{textRevision_, fontSize, color, &font, &sprites};
  if (!(key == unalignedKey_)) {
    LayoutRichText(text_, fontSize, color, font, unaligned_, &sprites);
    unalignedKey_ = key;
  }
  return unaligned_;
}

const TextLayout& Label::AlignedLayout() const {
  // This has to come first: it refreshes unalignedKey_, which is part of the key below, so a
  // changed text also forces a new alignment.
  const TextLayout& unaligned = UnalignedLayout();
  const RectTransform* rt = GetComponent<RectTransform>();
  const Rect box = rt ? rt->rect() : Rect{};
  const PlaceKey key{unalignedKey_, box.x, box.y, box.width, box.height, horizontalAlign, verticalAlign};
  if (key == alignedKey_) return aligned_;
  alignedKey_ = key;
  // Copying into the kept lists reuses their memory.
  TextLayout& layout = aligned_;
  layout.glyphs.assign(unaligned.glyphs.begin(), unaligned.glyphs.end());
  layout.sprites.assign(unaligned.sprites.begin(), unaligned.sprites.end());
  layout.lines.assign(unaligned.lines.begin(), unaligned.lines.end());
  layout.width = unaligned.width;
  layout.height = unaligned.height;
  // For a box from y 0 to 100 and a text 40 high, top becomes 100, 70 or 40 for Top, Middle and
  // Bottom.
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
