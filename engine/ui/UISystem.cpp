#include "engine/ui/UISystem.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace engine::ui {
namespace {

void Collect(GameObject& object, std::vector<GameObject*>& out, bool root) {
  if (!object.activeSelf() || object.IsDestroying()) return;
  if (!root && object.GetComponent<Canvas>()) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), out, false);
}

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

}  // namespace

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
      if (rt && TakesTaps(object) && rt->rect().Contains(point)) return &object;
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
      if (HitTest(pointer.position)) {
        input->ClaimPointer(pointer.id);
        pressed_[pointer.id] = Ref<Button>(ButtonAt(pointer.position));
      }
    } else if (pointer.phase == PointerPhase::Ended) {
      const auto found = pressed_.find(pointer.id);
      if (found == pressed_.end()) continue;
      Button* button = found->second.Get();
      pressed_.erase(found);
      if (button && ButtonAt(pointer.position) == button) {
        button->Click();
        onButtonTapped.Invoke(*button);
      }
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
    }
  }
}

}  // namespace engine::ui
