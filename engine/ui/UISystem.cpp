#include "engine/ui/UISystem.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Style.hpp"

namespace engine::ui {
namespace {

void Collect(GameObject& object, std::vector<GameObject*>& out, bool root) {
  if (!object.activeSelf() || object.IsDestroying()) return;
  if (!root && object.GetComponent<Canvas>()) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), out, false);
}

}  // namespace

bool TakesTaps(const GameObject& object) {
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) {
    return true;
  }
  if (const Label* label = object.GetComponent<Label>(); label && label->enabled() && label->raycastTarget) {
    return true;
  }
  const Button* button = object.GetComponent<Button>();
  return button && button->enabled();
}

namespace {

// The enabled scroll view at or above the object, up to its canvas.
ScrollView* ScrollViewOf(GameObject* object) {
  for (; object; object = object->transform().parent() ? &object->transform().parent()->gameObject() : nullptr) {
    if (ScrollView* view = object->GetComponent<ScrollView>(); view && view->enabled()) return view;
    if (object->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// A pressed button, and everything on it, draws smaller about its centre and darker.
void PressLook(const GameObject& object, const Canvas& canvas, std::vector<UIDrawItem>& items, size_t first) {
  const Button* button = nullptr;
  for (const GameObject* o = &object; o && !button;) {
    button = o->GetComponent<Button>();
    if (o->GetComponent<Canvas>()) break;
    o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr;
  }
  if (!button || button->pressAmount() <= 0.0f) return;
  const RectTransform* rt = button->GetComponent<RectTransform>();
  if (!rt) return;
  const float amount = button->pressAmount();
  const float scale = 1.0f + (style::kPressedScale - 1.0f) * amount;
  const float shade = 1.0f + (style::kPressedShade - 1.0f) * amount;
  const Vector2 centre = canvas.CanvasToScreen(rt->rect()).center();
  for (size_t i = first; i < items.size(); ++i) {
    UIDrawItem& item = items[i];
    item.color = Color(item.color.r * shade, item.color.g * shade, item.color.b * shade, item.color.a);
    if (item.kind == UIDrawItem::Kind::Glyph) {
      item.pen = centre + (item.pen - centre) * scale;
      item.size *= scale;
    } else {
      const Vector2 min = centre + (item.rect.min() - centre) * scale;
      item.rect = Rect{min.x, min.y, item.rect.width * scale, item.rect.height * scale};
    }
  }
}

}  // namespace

bool ClipRectOf(const GameObject& object, Rect& clip) {
  bool clipped = false;
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    const GameObject& above = t->gameObject();
    if (const ScrollView* view = above.GetComponent<ScrollView>(); view && view->enabled()) {
      if (const RectTransform* rt = above.GetComponent<RectTransform>()) {
        clip = clipped ? Intersect(clip, rt->rect()) : rt->rect();
        clipped = true;
      }
    }
    if (above.GetComponent<Canvas>()) break;
  }
  return clipped;
}

std::vector<GameObject*> DrawOrder(const Canvas& canvas) {
  std::vector<GameObject*> out;
  DrawOrder(canvas, out);
  return out;
}

void DrawOrder(const Canvas& canvas, std::vector<GameObject*>& out) {
  out.clear();
  if (canvas.IsActiveAndEnabled()) Collect(canvas.gameObject(), out, true);
}

UISystem::UISystem() {
  if (auto loaded = TrueTypeFont::Load(kDefaultFontPath)) {
    font_ = std::move(loaded);
  } else {
    font_ = std::make_unique<FixedFontMetrics>();
  }
}

UISystem::~UISystem() = default;

UISystem& UISystem::For(Engine& engine) {
  if (UISystem* existing = engine.Get<UISystem>()) return *existing;
  return engine.Add<UISystem>();
}

void UISystem::SetFont(std::unique_ptr<FontMetrics> font) {
  if (font) font_ = std::move(font);
}

void UISystem::SetSpriteMetrics(std::unique_ptr<SpriteMetrics> sprites) {
  if (sprites) sprites_ = std::move(sprites);
}

void UISystem::Register(Canvas* canvas) {
  for (const Entry& e : canvases_) {
    if (e.canvas.Get() == canvas) return;
  }
  canvases_.push_back({Ref<Canvas>(canvas), nextOrder_++});
}

void UISystem::Unregister(Canvas* canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [canvas](const Entry& e) { return !e.canvas || e.canvas.Get() == canvas; }),
                  canvases_.end());
}

std::vector<Canvas*> UISystem::canvases() const {
  std::vector<Canvas*> out;
  LiveCanvases(out);
  return out;
}

void UISystem::LiveCanvases(std::vector<Canvas*>& out) const {
  std::vector<const Entry*>& live = liveScratch_;
  live.clear();
  for (const Entry& e : canvases_) {
    if (e.canvas && e.canvas->IsActiveAndEnabled()) live.push_back(&e);
  }
  // Orders are unique, so a plain sort keeps registration order among equal sort orders (and
  // needs no buffer, unlike a stable sort).
  std::sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
    return a->canvas->sortOrder != b->canvas->sortOrder ? a->canvas->sortOrder < b->canvas->sortOrder
                                                        : a->order < b->order;
  });
  out.clear();
  for (const Entry* e : live) out.push_back(e->canvas.Get());
}

GameObject* UISystem::HitTest(const Vector2& screenPixels) const {
  const std::vector<Canvas*> ordered = canvases();
  for (auto c = ordered.rbegin(); c != ordered.rend(); ++c) {
    const Canvas& canvas = **c;
    if (!canvas.IsOnScreen()) continue;
    const Vector2 point = canvas.ScreenToCanvas(screenPixels);
    const std::vector<GameObject*> objects = DrawOrder(canvas);
    for (auto o = objects.rbegin(); o != objects.rend(); ++o) {
      GameObject& object = **o;
      const RectTransform* rt = object.GetComponent<RectTransform>();
      if (!rt || !TakesTaps(object) || !rt->rect().Contains(point)) continue;
      Rect clip;
      if (ClipRectOf(object, clip) && !clip.Contains(point)) continue;
      return &object;
    }
  }
  return nullptr;
}

Button* UISystem::ButtonAt(const Vector2& screenPixels) const {
  for (GameObject* object = HitTest(screenPixels); object;) {
    if (Button* button = object->GetComponent<Button>()) return button->CanBeClicked() ? button : nullptr;
    if (object->GetComponent<Canvas>()) break;
    Transform* parent = object->transform().parent();
    object = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

void UISystem::OnStage(FrameStage, Engine& engine) {
  Input* input = engine.Get<Input>();
  if (!input) return;
  // A pointer that vanished without coming up (something took the whole screen) clicks nothing.
  for (auto it = pressed_.begin(); it != pressed_.end();) {
    it = input->FindPointer(it->first) ? std::next(it) : pressed_.erase(it);
  }
  for (const Pointer& pointer : input->pointers()) {
    if (pointer.phase == PointerPhase::Began) {
      if (GameObject* hit = HitTest(pointer.position)) {
        input->ClaimPointer(pointer.id);
        Press& press = pressed_[pointer.id];
        press = Press{};
        press.button = Ref<Button>(ButtonAt(pointer.position));
        if (Button* button = press.button.Get()) button->SetPressed(true);
        press.scroll = Ref<ScrollView>(ScrollViewOf(hit));
        press.start = pointer.position;
      }
      continue;
    }
    const auto found = pressed_.find(pointer.id);
    if (found == pressed_.end()) continue;
    Press& press = found->second;
    if (ScrollView* scroll = press.scroll.Get()) {
      const RectTransform* rt = scroll->GetComponent<RectTransform>();
      const Canvas* canvas = rt ? rt->canvas() : nullptr;
      const float units = canvas ? glm::length(canvas->ScreenToCanvas(pointer.position - press.start)) : 0.0f;
      if (!press.dragging && units > ScrollView::kDragThreshold) {
        press.dragging = true;
        if (Button* button = press.button.Get()) button->SetPressed(false);
        press.button = Ref<Button>();
        scroll->BeginDrag(press.start);
      }
      if (press.dragging) scroll->Drag(pointer.position);
    }
    if (pointer.phase != PointerPhase::Ended) continue;
    Button* button = press.button.Get();
    if (press.dragging) {
      if (ScrollView* scroll = press.scroll.Get()) scroll->EndDrag();
    }
    pressed_.erase(found);
    if (button) button->SetPressed(false);
    if (button && ButtonAt(pointer.position) == button) {
      button->Click();
      onButtonTapped.Invoke(*button);
    }
  }
}

std::vector<UIDrawItem> UISystem::BuildDrawList() const {
  std::vector<UIDrawItem> items;
  BuildDrawList(items);
  return items;
}

void UISystem::BuildDrawList(std::vector<UIDrawItem>& items) const {
  items.clear();
  LiveCanvases(canvasScratch_);
  for (const Canvas* canvas : canvasScratch_) {
    if (!canvas->IsOnScreen()) continue;
    const float scale = canvas->scaleFactor();
    DrawOrder(*canvas, objectScratch_);
    for (const GameObject* object : objectScratch_) {
      const RectTransform* rt = object->GetComponent<RectTransform>();
      if (!rt) continue;
      Rect clip;
      const bool clipped = ClipRectOf(*object, clip);
      if (clipped && !Overlaps(clip, rt->rect())) continue;  // scrolled out of sight
      const Rect clipPixels = canvas->CanvasToScreen(clip);
      const size_t first = items.size();
      if (const Image* image = object->GetComponent<Image>(); image && image->enabled()) {
        UIDrawItem quad;
        quad.rect = canvas->CanvasToScreen(rt->rect());
        quad.sprite = image->sprite.index;
        quad.color = image->color;
        float angle = math::EulerAngles(object->transform().localRotation()).z;
        if (angle > 180.0f) angle -= 360.0f;
        quad.rotation = angle;
        items.push_back(quad);
      }
      if (const Label* label = object->GetComponent<Label>(); label && label->enabled()) {
        const TextLayout& layout = label->AlignedLayout();
        for (const TextSprite& s : layout.sprites) {
          UIDrawItem quad;
          quad.rect = canvas->CanvasToScreen(s.rect);
          quad.sprite = s.index;
          quad.color = s.color;
          items.push_back(quad);
        }
        for (const TextGlyph& g : layout.glyphs) {
          UIDrawItem glyph;
          glyph.kind = UIDrawItem::Kind::Glyph;
          glyph.codepoint = g.codepoint;
          glyph.pen = g.pen * scale;
          glyph.size = g.size * scale;
          glyph.color = g.color;
          items.push_back(glyph);
        }
      }
      PressLook(*object, *canvas, items, first);
      if (clipped) {
        for (size_t i = first; i < items.size(); ++i) {
          items[i].clipped = true;
          items[i].clip = clipPixels;
        }
      }
    }
  }
}

}  // namespace engine::ui
