// Sprites and the user interface: the UI system's draw list, rich text, icons, rectangles and discs
// as quads of the sprite batch.
#include <algorithm>
#include <cmath>

#include "engine/render/IconSheet.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace engine::render {

// Turns text, icons and interface items into textured quads for the sprite batch. Text is first
// laid out into textLayout_, then its glyphs are looked up in the atlas and gathered in
// glyphQuads_, and DrawGlyphs uploads the atlas if it changed before it draws them. That order
// matters because looking up a glyph may add it to the atlas image. Interface items take the same
// glyph path but go through the batch in list order, with rectangles and icons between the runs of
// text. Both buffers are shared scratch space, overwritten by the next text drawn.
float Renderer::DrawText(SpriteBatch& batch, std::string_view text, const Vector2& origin, float size,
                         const Color& color) {
  if (!font_) return 0.0f;
  ui::LayoutRichText(text, size, color, *font_, textLayout_);
  return DrawLaidText(batch, origin);
}

// Moves the layout in place so that the first line's baseline lands on origin, then draws the
// inline icons and after them the glyphs. Without lines there is no baseline to start from, so it
// returns 0.
float Renderer::DrawLaidText(SpriteBatch& batch, const Vector2& origin) {
  ui::TextLayout& layout = textLayout_;
  if (layout.lines.empty()) return 0.0f;
  layout.Translate(origin - Vector2(0.0f, layout.lines.front().baseline));
  for (const ui::TextSprite& sprite : layout.sprites) {
    DrawIcon(batch, sprite.index, sprite.rect.min(), sprite.rect.max(), 0.0f, sprite.color);
  }
  glyphQuads_.clear();
  for (const ui::TextGlyph& glyph : layout.glyphs) {
    GlyphQuad quad;
    // A glyph for which the atlas gives no quad is left out; the pens of the others were set by
    // the layout and do not move.
    if (glyphs_->Quad(glyph.codepoint, glyph.pen, glyph.size, quad)) glyphQuads_.emplace_back(quad, glyph.color);
  }
  DrawGlyphs(batch, glyphQuads_);
  return layout.width;
}

void Renderer::MakeSpriteAtlas(const Image& white, const Image& disc, const Image& softDisc, const Image& icons) {
  // Where a picture does not fit it keeps its own texture.
  SpritePicture* placed[4] = {nullptr, nullptr, nullptr, nullptr};
  // The atlas texture has no id until all pictures are in its image, so the ones that fit are
  // remembered here and given the id afterwards.
  int count = 0;
  const auto place = [&](const Image& picture, SpritePicture& sprite) {
    if (glyphs_->Place(picture, sprite.uvMin, sprite.uvMax)) placed[count++] = &sprite;
  };
  place(icons, spriteIcons_);
  place(disc, spriteDisc_);
  place(softDisc, spriteSoftDisc_);
  place(white, spriteWhite_);
  glyphTexture_ = AddTexture(glyphs_->image());
  // The texture was just made from the whole image, so nothing is left to upload.
  glyphs_->ClearChanged();
  for (int i = 0; i < count; ++i) placed[i]->texture = glyphTexture_;
  // Plain colour samples the middle of the white block only: no filtering reaches its edge.
  const Vector2 middle = 0.5f * (spriteWhite_.uvMin + spriteWhite_.uvMax);
  // With both corners on one point, a quad of any size samples the same spot.
  spriteWhite_.uvMin = spriteWhite_.uvMax = middle;
}

// Sends the whole atlas image, but only when it changed since the last upload. MakeSpriteAtlas
// must have run first, since glyphTexture_ is used as an index here.
void Renderer::UploadGlyphs() {
  if (!glyphs_ || !glyphs_->changed()) return;
  textures_[glyphTexture_ - 1]->Update(glyphs_->image());
  glyphs_->ClearChanged();
}

void Renderer::DrawGlyphs(SpriteBatch& batch, const std::vector<std::pair<GlyphQuad, Color>>& quads) {
  if (quads.empty()) return;
  UploadGlyphs();
  const GLuint texture = GlTexture(glyphTexture_);
  for (const auto& [q, color] : quads) batch.Draw(texture, q.min, q.max, q.uvMin, q.uvMax, color);
}

// A negative index, or one the icon sheet has no place for, draws a plain rectangle in the given
// colour.
void Renderer::DrawIcon(SpriteBatch& batch, int index, const Vector2& min, const Vector2& max, float degrees,
                        const Color& color) const {
  Vector2 uvMin(0.0f), uvMax(1.0f);
  const bool icon = index >= 0 && IconSheet::UvRect(index, uvMin, uvMax);
  const SpritePicture& picture = icon ? spriteIcons_ : spriteWhite_;
  if (icon) {
    // The sheet's coordinates run from 0 to 1 over the sheet alone and are scaled into the part it
    // takes of its texture: if that part spans 0.5 to 0.75, a sheet coordinate of 0.5 becomes 0.5
    // + 0.5 * 0.25 = 0.625.
    const Vector2 size = picture.uvMax - picture.uvMin;
    uvMin = picture.uvMin + uvMin * size;
    uvMax = picture.uvMin + uvMax * size;
  } else {
    uvMin = picture.uvMin;
    uvMax = picture.uvMax;
  }
  const GLuint texture = GlTexture(picture.texture);
  if (degrees == 0.0f) {
    batch.Draw(texture, min, max, uvMin, uvMax, color);
    return;
  }
  // Turned about the centre, counter-clockwise for positive degrees (y up).
  const Vector2 centre = 0.5f * (min + max);
  const float c = std::cos(degrees * math::Deg2Rad), s = std::sin(degrees * math::Deg2Rad);
  // At 90 degrees an offset of (1, 0) from the centre becomes (0, 1), so the right side turns to
  // the top.
  const auto turn = [&](const Vector2& p) {
    const Vector2 d = p - centre;
    return centre + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
  };
  // Corners go bottom left, bottom right, top right, top left, and the texture coordinates below
  // must keep that order. The bottom corners take uvMax.y because image rows run downwards while
  // the screen's y runs up.
  const Vector2 corners[4] = {turn(min), turn({max.x, min.y}), turn(max), turn({min.x, max.y})};
  const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  batch.DrawQuad(texture, corners, uvs, color);
}

void Renderer::DrawInterface(Engine& engine, SpriteBatch& batch) {
  const ui::UISystem* system = engine.Get<ui::UISystem>();
  if (!system) return;
  std::vector<std::pair<GlyphQuad, Color>>& glyphs = glyphQuads_;
  glyphs.clear();
  system->BuildDrawList(uiItems_);
  // Runs of glyphs are drawn together, but never across a quad that lies over them, nor across a
  // change of the rectangle they are clipped to (a scroll view's, the space below the top bar).
  bool clipped = false;
  ui::Rect clip;
  for (const ui::UIDrawItem& item : uiItems_) {
    const bool sameClip = item.clip.x == clip.x && item.clip.y == clip.y && item.clip.width == clip.width &&
                          item.clip.height == clip.height;
    // The waiting glyphs belong to the old rectangle, so they are drawn before the batch's clip
    // changes. Between two unclipped items the rectangles are not compared, as they have no
    // effect.
    if (item.clipped != clipped || (clipped && !sameClip)) {
      if (glyphs_) DrawGlyphs(batch, glyphs);
      glyphs.clear();
      clipped = item.clipped;
      clip = item.clip;
      batch.SetClip(clipped, clip.min(), clip.max());
    }
    if (item.kind == ui::UIDrawItem::Kind::Glyph) {
      GlyphQuad quad;
      if (glyphs_ && glyphs_->Quad(item.codepoint, item.pen, item.size, quad)) glyphs.emplace_back(quad, item.color);
      continue;
    }
    // Draws the text gathered so far before this quad, which keeps the list's order: later items
    // lie on top.
    if (glyphs_) DrawGlyphs(batch, glyphs);
    glyphs.clear();
    // Only items without a sprite get rounded corners. Rotation reaches DrawIcon alone, so a
    // rounded item is drawn upright.
    if (item.cornerRadius > 0.0f && item.sprite < 0) {
      DrawRounded(batch, item.soft ? spriteSoftDisc_ : spriteDisc_, item.rect.min(), item.rect.max(),
                  item.cornerRadius, item.color);
    } else {
      DrawIcon(batch, item.sprite, item.rect.min(), item.rect.max(), item.rotation, item.color);
    }
  }
  // A list that ends in text still has its last run waiting.
  if (glyphs_) DrawGlyphs(batch, glyphs);
  // The overlay sources, joystick and stats draw into the same batch afterwards and must not be
  // cut by the last item's clip.
  batch.SetClip(false, Vector2(0.0f), Vector2(0.0f));
}

void Renderer::DrawRounded(SpriteBatch& batch, const SpritePicture& disc, const Vector2& min, const Vector2& max,
                           float radius, const Color& color) const {
  // The radius is held to half the shorter side so that opposite corners cannot overlap. A 100 by
  // 40 rectangle with radius 30 gets r = 20: the columns split at 0, 20, 80 and 100, the rows at
  // 0, 20, 20 and 40, and the ends become half circles.
  const float r = std::min(radius, 0.5f * std::min(max.x - min.x, max.y - min.y));
  const GLuint texture = GlTexture(disc.texture);
  const Vector2 lo = disc.uvMin, hi = disc.uvMax, mid = 0.5f * (disc.uvMin + disc.uvMax);
  const float xs[4] = {min.x, min.x + r, max.x - r, max.x};
  const float ys[4] = {min.y, min.y + r, max.y - r, max.y};
  // Texture u across the three columns and v up the three rows (the image's rows run downwards):
  // the outer ones reach the disc's edge, the middle ones sample its centre line.
  const float us[3][2] = {{lo.x, mid.x}, {mid.x, mid.x}, {mid.x, hi.x}};
  const float vs[3][2] = {{hi.y, mid.y}, {mid.y, mid.y}, {mid.y, lo.y}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Vector2 a(xs[column], ys[row]), b(xs[column + 1], ys[row + 1]);
      // Skips a middle row or column that has no extent, such as the one between 20 and 20 above.
      if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) continue;
      const Vector2 corners[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
      const Vector2 uvs[4] = {{us[column][0], vs[row][0]},
                              {us[column][1], vs[row][0]},
                              {us[column][1], vs[row][1]},
                              {us[column][0], vs[row][1]}};
      batch.DrawQuad(texture, corners, uvs, color);
    }
  }
}

void Renderer::DrawRect(SpriteBatch& batch, const Vector2& min, const Vector2& max, const Color& color) const {
  batch.Draw(GlTexture(spriteWhite_.texture), min, max, spriteWhite_.uvMin, spriteWhite_.uvMax, color);
}

// The quad's sides are twice the radius and show the whole disc picture, whose own edge gives the
// round shape.
void Renderer::DrawDisc(SpriteBatch& batch, const Vector2& centre, float radius, const Color& color) const {
  batch.Draw(GlTexture(spriteDisc_.texture), centre - Vector2(radius), centre + Vector2(radius), spriteDisc_.uvMin,
             spriteDisc_.uvMax, color);
}

}  // namespace engine::render
