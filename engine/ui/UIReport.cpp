/*
 * Lists what the on-screen canvases show as flat records, for tools that read the screen as JSON.
 * CollectUIElements walks the system's canvases and each one's objects in draw order, drops what
 * is invisible or clipped away, and measures the rest in screen pixels. UIReportJson turns those
 * records into text and WriteUIReport saves it. Rectangles are flipped to a top-left origin on the
 * way, while clip tests against canvas rectangles run before the flip.
 */
#include "engine/ui/UIReport.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UISystem.hpp"

namespace engine::ui {
namespace {

// Canvas units (y up) into screen pixels from the top left.
Rect ToReport(const Canvas& canvas, const Rect& r, float screenHeight) {
  // The top edge, y + height when counted from the bottom, becomes the new y: on a 640-pixel-high
  // screen a box at y 100, 44 high, is reported at 640 - 144 = 496.
  const Rect px = canvas.CanvasToScreen(r);
  return Rect{px.x, screenHeight - (px.y + px.height), px.width, px.height};
}

// Climbs from the object to the canvas, putting each parent's name in front; the last one reached,
// just under the canvas, is the screen. Buy inside Card inside Shop gives the path "Shop/Card/Buy"
// and the screen "Shop".
std::string PathOf(const GameObject& object, const Canvas& canvas, std::string& screen) {
  std::string path = object.name();
  screen = canvas.gameObject().name();
  for (const Transform* t = object.transform().parent(); t && &t->gameObject() != &canvas.gameObject();
       t = t->parent()) {
    screen = t->gameObject().name();
    path = t->gameObject().name() + "/" + path;
  }
  // A direct child of the canvas never enters the loop, so it is its own screen. On a world canvas
  // the canvas's name overrides either result.
  if (&object != &canvas.gameObject() && object.transform().parent() == &canvas.transform()) screen = object.name();
  if (canvas.mode == CanvasMode::World) screen = canvas.gameObject().name();
  return path;
}

nlohmann::ordered_json RectJson(const Rect& r) {
  const auto round = [](float v) { return std::round(v * 10.0f) / 10.0f; };
  return nlohmann::ordered_json::array({round(r.x), round(r.y), round(r.width), round(r.height)});
}

}  // namespace

std::vector<UIElementInfo> CollectUIElements(Engine& engine) {
  std::vector<UIElementInfo> elements;
  UISystem& system = UISystem::For(engine);
  const float screenHeight = static_cast<float>(engine.screen().height);
  const FontMetrics& defaultFont = system.font();
  int order = 0;
  int canvasIndex = -1;
  for (const Canvas* canvas : system.canvases()) {
    if (!canvas->IsOnScreen()) continue;
    // Counts only canvases on screen, including those that end up adding no element.
    ++canvasIndex;
    for (GameObject* object : DrawOrder(*canvas)) {
      const RectTransform* rt = object->GetComponent<RectTransform>();
      if (!rt) continue;
      const Image* image = object->GetComponent<Image>();
      const Label* label = object->GetComponent<Label>();
      const Button* button = object->GetComponent<Button>();
      const bool drawsImage = image && image->enabled();
      const bool drawsText = label && label->enabled() && !label->text().empty();
      // An enabled button is kept even if it draws nothing itself.
      if (!drawsImage && !drawsText && !(button && button->enabled())) continue;
      // A see-through picture that takes no taps shows nothing and stops nothing.
      if (drawsImage && image->color.a <= 0.0f && !drawsText && !TakesTaps(*object)) continue;
      Rect clipPixels;
      // clipPixels is still y up here and matches CanvasToScreen; shownClip below is its flipped
      // copy for the report's rectangles. Both matter only when cut is true.
      const bool cut = system.ScreenClipOf(*canvas, *object, clipPixels);
      if (cut && !Overlaps(clipPixels, canvas->CanvasToScreen(rt->rect()))) continue;  // out of sight
      const Rect shownClip{clipPixels.x, screenHeight - (clipPixels.y + clipPixels.height), clipPixels.width,
                           clipPixels.height};
      const auto shown = [&](const Rect& r) { return cut ? Intersect(r, shownClip) : r; };
      UIElementInfo info;
      info.canvas = canvas->gameObject().name();
      info.canvasIndex = canvasIndex;
      info.name = object->name();
      info.path = PathOf(*object, *canvas, info.screen);
      info.rect = ToReport(*canvas, rt->rect(), screenHeight);
      // Must be tested before the next line trims the rectangle, which would then always fit the
      // clip. With a clip from x 0 to 100, an element from 80 to 120 is marked clipped and
      // reported as 80 to 100.
      info.clipped = cut && !shownClip.Contains(info.rect);
      info.rect = shown(info.rect);
      if (drawsImage) {
        info.hasImage = true;
        info.sprite = image->sprite.index;
        info.alpha = image->color.a;
      }
      if (drawsText) {
        info.hasText = true;
        info.text = label->text();
        const float scale = canvas->scaleFactor();
        info.fontSize = label->fontSize * scale;
        const FontMetrics& font = label->font ? *label->font : defaultFont;
        const TextLayout& layout = label->AlignedLayout();
        float smallest = 0.0f;
        // Zero means nothing measured yet, so the first size is taken as it is.
        const auto consider = [&](float size) { smallest = smallest > 0.0f ? std::min(smallest, size) : size; };
        for (const TextGlyph& g : layout.glyphs) {
          // Descent is negative, so adding it moves from the baseline to the box's bottom. With
          // ascent 0.9, descent -0.2, size 50 and the pen at y -45, the box starts at -55 and is
          // 55 high.
          const Rect box{g.pen.x, g.pen.y + font.Descent() * g.size, g.advance, (font.Ascent() - font.Descent()) * g.size};
          const Rect px = ToReport(*canvas, box, screenHeight);
          // Glyphs wholly outside the clip add neither a box nor a size, so smallestFont describes
          // the visible text only and stays 0 when none is left.
          if (cut && !Overlaps(px, shownClip)) continue;
          info.glyphBoxes.push_back(shown(px));
          info.textRect = Union(info.textRect, info.glyphBoxes.back());
          consider(g.size * scale);
        }
        for (const TextSprite& s : layout.sprites) {
          // The box is the drawing's, but the size considered below is the cell's height, which is
          // one em.
          const Rect px = ToReport(*canvas, s.drawing(), screenHeight);
          if (cut && !Overlaps(px, shownClip)) continue;
          info.spriteBoxes.push_back(shown(px));
          info.textRect = Union(info.textRect, info.spriteBoxes.back());
          consider(s.rect.height * scale);
        }
        info.smallestFont = smallest;
      }
      info.takesClicks = TakesTaps(*object);
      info.button = button && button->CanBeClicked();
      // Advances only for kept elements and runs on across canvases, so the numbers have no gaps.
      info.order = order++;
      elements.push_back(std::move(info));
    }
  }
  return elements;
}

// Keys keep the order they are added in. The text and picture keys appear only on elements that
// have them, so a reader must not expect them everywhere.
std::string UIReportJson(Engine& engine) {
  nlohmann::ordered_json report;
  report["scene"] = engine.activeScene().name();
  report["width"] = engine.screen().width;
  report["height"] = engine.screen().height;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const UIElementInfo& e : CollectUIElements(engine)) {
    nlohmann::ordered_json item;
    item["screen"] = e.screen;
    item["name"] = e.name;
    item["path"] = e.path;
    item["rect"] = RectJson(e.rect);
    if (e.hasText) {
      item["text"] = e.text;
      item["fontSize"] = std::round(e.fontSize * 10.0f) / 10.0f;
      item["smallestFont"] = std::round(e.smallestFont * 10.0f) / 10.0f;
      item["textRect"] = RectJson(e.textRect);
    }
    if (e.hasImage) {
      item["sprite"] = e.sprite;
      item["alpha"] = std::round(e.alpha * 100.0f) / 100.0f;
    }
    item["takesClicks"] = e.takesClicks;
    item["button"] = e.button;
    item["clipped"] = e.clipped;
    item["order"] = e.order;
    list.push_back(std::move(item));
  }
  report["elements"] = std::move(list);
  return report.dump(1);
}

// Opening empties an existing file before the report is built. The flush pushes out buffered data,
// so a failed write also returns false.
bool WriteUIReport(Engine& engine, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file << UIReportJson(engine) << "\n";
  return static_cast<bool>(file.flush());
}

}  // namespace engine::ui
