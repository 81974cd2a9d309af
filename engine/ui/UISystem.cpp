/*
 * Turns the registered canvases into one back-to-front order and answers from it both what to draw
 * and what a tap hits. BuildDrawList walks that order forwards and emits items in pixels, HitTest
 * walks it backwards, and both cut objects through ScreenClipOf, so what is hidden by a clip can't
 * be tapped either. zones() gathers the screen's reserved areas once a frame; Settle moves world
 * canvases out of them, and PlacementOf keeps the results. OnStage carries each press from frame
 * to frame in pressed_. The const queries write to shared mutable lists, so they must not run at
 * the same time on two threads, and a query called inside another needs lists of its own.
 */
#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Camera.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Style.hpp"

namespace engine::ui {
namespace {

// Adds a parent before its children, depth first. An inactive or dying object takes its whole
// branch with it, and so does a nested canvas, which is listed in its own turn; root lets the
// starting canvas past that test.
void Collect(GameObject& object, std::vector<GameObject*>& out, bool root) {
  if (!object.activeSelf() || object.IsDestroying()) return;
  if (!root && object.GetComponent<Canvas>()) return;
  out.push_back(&object);
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), out, false);
}

}  // namespace

// A disabled image or label does not settle the answer: the next component is asked, so an object
// with a disabled image and an enabled button still takes taps.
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
  // The scroll view is looked for before the canvas ends the walk, so one on the canvas object
  // itself still counts.
  for (; object; object = object->transform().parent() ? &object->transform().parent()->gameObject() : nullptr) {
    if (ScrollView* view = object->GetComponent<ScrollView>(); view && view->enabled()) return view;
    if (object->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// A pressed button, and everything on it, draws smaller about its centre and darker.
// How far an outline reaches, a share of the text's size.
constexpr float kOutlineShare = 0.05f;

// Works on the items from first to the end of the list, so it must run right after one object's
// items are added and before the next object's. At a press amount of 0 nothing changes, at 1 the
// style's full scale and shade apply, and between them the effect is in proportion.
void PressLook(const GameObject& object, const Canvas& canvas, std::vector<UIDrawItem>& items, size_t first) {
  const Button* button = nullptr;
  // The nearest button decides, pressed or not: an idle button inside a pressed one keeps its
  // usual look. The walk does not leave the canvas.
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
  // The items are already in pixels, so the centre has to be too. It is the button's centre and
  // not the item's, which makes the picture and the label shrink together as one piece.
  const Vector2 centre = canvas.CanvasToScreen(rt->rect()).center();
  for (size_t i = first; i < items.size(); ++i) {
    UIDrawItem& item = items[i];
    item.color = Color(item.color.r * shade, item.color.g * shade, item.color.b * shade, item.color.a);
    if (item.kind == UIDrawItem::Kind::Glyph) {
      item.pen = centre + (item.pen - centre) * scale;
      item.size *= scale;
    } else {
      // The lower corner moves towards the centre and the size shrinks by the same factor. With
      // the centre at 100 and a scale of 0.9, a quad from 80 to 120 becomes one from 82 to 118.
      const Vector2 min = centre + (item.rect.min() - centre) * scale;
      item.rect = Rect{min.x, min.y, item.rect.width * scale, item.rect.height * scale};
      item.cornerRadius *= scale;
    }
  }
}

}  // namespace

// Starts at the parent, so a scroll view does not cut its own object, only what it holds. Nested
// views leave just the area common to them. When the result is false, clip is left as it was.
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
  // A disabled or inactive canvas gives an empty list, which callers treat as nothing to draw or
  // to hit.
  if (canvas.IsActiveAndEnabled()) Collect(canvas.gameObject(), out, true);
}

UISystem::UISystem() {
  // Room for every canvas a scene shows at once, so that one appearing mid-game asks the heap for
  // nothing (a bubble over a place that opens).
  constexpr size_t kCanvases = 128;
  canvases_.reserve(kCanvases);
  // font() dereferences font_ without a check, so there has to be a font even when the file can't
  // be loaded; the fixed metrics stand in then.
  if (auto loaded = TrueTypeFont::Load(kDefaultFontPath)) {
    font_ = std::move(loaded);
  } else {
    font_ = std::make_unique<FixedFontMetrics>();
  }
}

UISystem::~UISystem() = default;

UISystem& UISystem::For(Engine& engine) {
  if (UISystem* existing = engine.Get<UISystem>()) return *existing;
  UISystem& added = engine.Add<UISystem>();
  // Set at once, because the zone and placement queries read the screen size and frame count
  // through it and may be called before the first OnStage.
  added.engine_ = &engine;
  return added;
}

namespace {

// An element's rectangle and those of its active children, screen pixels.
Rect BoundsWithChildren(const Canvas& canvas, const GameObject& object) {
  const RectTransform* rt = object.GetComponent<RectTransform>();
  Rect bounds = rt ? canvas.CanvasToScreen(rt->rect()) : Rect{};
  for (const Transform* child : object.transform().children()) {
    const GameObject& c = child->gameObject();
    if (c.activeSelf() && c.GetComponent<RectTransform>()) bounds = Union(bounds, BoundsWithChildren(canvas, c));
  }
  return bounds;
}

// The screen rectangle (pixels) a box of the world covers; false when any of it is behind the camera.
bool ScreenBoundsOf(const Camera& camera, const Vector3& centre, const Vector3& size, Rect& out) {
  Vector2 lo(1e9f), hi(-1e9f);
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks a side on one axis: corner 5 is binary 101, so +x, -y, +z.
    const Vector3 at = centre + 0.5f * Vector3(corner & 1 ? size.x : -size.x, corner & 2 ? size.y : -size.y,
                                               corner & 4 ? size.z : -size.z);
    const Vector3 seen = camera.WorldToScreenPoint(at);
    // A point behind the camera has no usable screen position and would stretch the rectangle
    // wrongly, so a single such corner drops the whole box.
    if (seen.z <= 0.0f) return false;
    lo = glm::min(lo, Vector2(seen.x, seen.y));
    hi = glm::max(hi, Vector2(seen.x, seen.y));
  }
  out = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

}  // namespace

// Made on the first call of a frame and then returned as it is, so a bar or zone that appears
// later in the frame counts from the next one. Without an engine the frame is taken as 0 and the
// height as 0. The reference points at a member that is refilled in a later frame.
const UISystem::Zones& UISystem::zones() const {
  const std::int64_t frame = engine_ ? engine_->time().frameCount : 0;
  if (frame == zonesFrame_) return zones_;
  zonesFrame_ = frame;
  zones_.topBar = false;
  zones_.worldTop = engine_ ? static_cast<float>(engine_->screen().height) : 0.0f;
  zones_.keepClear.clear();
  zones_.keepClearOwners.clear();
  // Lists of their own: the zones are asked for while a draw list walks the shared ones.
  LiveCanvases(zoneCanvases_);
  for (const Canvas* canvas : zoneCanvases_) {
    // Only screen canvases give zones here; world canvases are the ones that have to make way.
    if (canvas->mode != CanvasMode::Screen) continue;
    DrawOrder(*canvas, zoneObjects_);
    for (const GameObject* object : zoneObjects_) {
      const RectTransform* rt = object->GetComponent<RectTransform>();
      if (!rt) continue;
      if (const TopBar* bar = object->GetComponent<TopBar>(); bar && bar->enabled()) {
        // With y up, the rectangle's y is the bar's bottom edge. The lowest bar wins: on a screen
        // 1920 high, a bar covering the top 200 pixels gives 1720.
        zones_.worldTop = std::min(zones_.worldTop, canvas->CanvasToScreen(rt->rect()).y);
        zones_.topBar = true;
      }
      if (const KeepClear* keep = object->GetComponent<KeepClear>(); keep && keep->enabled()) {
        zones_.keepClear.push_back(BoundsWithChildren(*canvas, *object));
        // Pushed together with the rectangle, so the same index in both lists means the same zone.
        // The world zones below keep to this too.
        zones_.keepClearOwners.push_back(object);
      }
    }
  }
  const Camera* camera = engine_ ? Camera::Main(*engine_) : nullptr;
  for (const Ref<WorldKeepClear>& zone : worldZones_) {
    Rect seen;
    // Without a main camera no world zone counts. The reference is tested before it is used, since
    // the component may be gone while its entry is still in the list.
    if (!camera || !zone || !zone->IsActiveAndEnabled() ||
        !ScreenBoundsOf(*camera, zone->transform().position() + zone->offset, zone->size, seen)) {
      continue;
    }
    zones_.keepClear.push_back(seen);
    zones_.keepClearOwners.push_back(&zone->gameObject());
  }
  return zones_;
}

float UISystem::FreeTop() const {
  const float screenTop = engine_ ? static_cast<float>(engine_->screen().height) : 0.0f;
  const Zones& z = zones();
  return z.topBar ? std::min(screenTop, z.worldTop) : screenTop;
}

// First pulls the panel inside the free area, then, for a canvas with avoidKeepClear, tries steps
// up and down; it never steps sideways to dodge. The first zoneCount obstacles must be the
// keep-clear zones, as their weight depends on their index. Without avoidKeepClear, clear is true
// even over an obstacle.
Vector2 UISystem::Settle(const Canvas& canvas, const Vector2& point, const Vector2& size,
                         const std::vector<Rect>& obstacles, size_t zoneCount, bool* clear) const {
  const float top = FreeTop();
  const float right = engine_ ? static_cast<float>(engine_->screen().width) : 0.0f;
  const float margin = style::kInset * canvas.ScreenScale();
  // Inside the free area, a margin from its edges (centred where it can't fit).
  const auto keepInside = [](float at, float half, float lo, float hi) {
    // std::clamp needs its lower bound no higher than its upper one, hence the test. On a width of
    // 1080 with a margin of 20, a panel 200 wide keeps its centre between 120 and 960; one 1100
    // wide would get 570 and 510, so it is centred at 540.
    return lo + half <= hi - half ? std::clamp(at, lo + half, hi - half) : 0.5f * (lo + hi);
  };
  Vector2 centre(keepInside(point.x, size.x * 0.5f, margin, right - margin),
                 keepInside(point.y, size.y * 0.5f, margin, top - margin));
  if (clear) *clear = true;
  if (!canvas.avoidKeepClear) return centre;
  // What a step costs: the area it covers of the obstacles, the screen's own keep-clear zones (the
  // first zoneCount) far dearer than other panels; leaving the free area is never taken.
  const auto cost = [&](float shift) {
    const Rect panel{centre.x - size.x * 0.5f, centre.y + shift - size.y * 0.5f, size.x, size.y};
    // Measured against the bare edges, not the margin, so a step may use the margin but not go
    // past it. A panel taller than the free area costs infinity at every shift, so it stays
    // centred and is reported as not clear.
    if (panel.y < 0.0f || panel.y + panel.height > top) return std::numeric_limits<float>::infinity();
    float covered = 0.0f;
    for (size_t i = 0; i < obstacles.size(); ++i) {
      const Rect both = Intersect(panel, obstacles[i]);
      // An overlap of 10 by 20 pixels costs 200 on another panel but 200000 on a zone. Overlapping
      // obstacles are each counted.
      covered += both.width * both.height * (i < zoneCount ? 1000.0f : 1.0f);
    }
    return covered;
  };
  // The cheapest of staying and stepping just above or just below each obstacle, no further than
  // two of its heights; of equal ones the shortest (clear of everything, where it can).
  float best = 0.0f, bestCost = cost(0.0f);
  if (bestCost <= 0.0f) return centre;
  const float reach = 2.0f * size.y;
  for (const Rect& obstacle : obstacles) {
    // The shifts that bring the panel's bottom to the obstacle's top, and its top to the
    // obstacle's bottom. A panel from 450 to 550 against an obstacle from 480 to 540 gets up = 90
    // and down = -70; if both places are free, the shorter -70 is taken.
    const float up = obstacle.y + obstacle.height - (centre.y - size.y * 0.5f);
    const float down = obstacle.y - (centre.y + size.y * 0.5f);
    for (const float shift : {up, down}) {
      if (std::abs(shift) > reach) continue;
      const float c = cost(shift);
      // Since best starts at 0, a step that gains nothing over staying is refused, and among equal
      // costs the panel stays nearest its point.
      if (c < bestCost || (c == bestCost && std::abs(shift) < std::abs(best))) {
        best = shift;
        bestCost = c;
      }
    }
  }
  centre.y += best;
  if (clear) *clear = bestCost <= 0.0f;
  return centre;
}

// Places the canvases one after another, back to front, so each makes way for those placed before
// it and not for later ones. Changing the order changes where the panels stand.
void UISystem::PlaceWorldCanvases() const {
  placements_.clear();
  const Zones& z = zones();
  // A copy, because panels are added to it below while the zones must stay as they are for the
  // rest of the frame. The zones come first, as Settle expects.
  obstacles_.assign(z.keepClear.begin(), z.keepClear.end());
  LiveCanvases(placeCanvases_);
  for (const Canvas* canvas : placeCanvases_) {
    if (canvas->mode != CanvasMode::World || !canvas->PointInFreeArea()) continue;
    const RectTransform* own = canvas->GetComponent<RectTransform>();
    Vector2 point(0.0f);
    if (!own || !canvas->ProjectedPoint(point)) continue;
    // In pixels, and worked out just as WorldCanvasShown does it; PlacementOf compares the two
    // sizes to tell whether a placement still holds.
    const Vector2 size = own->sizeDelta * canvas->scaleFactor();
    bool clear = true;
    const Vector2 centre = Settle(*canvas, point, size, obstacles_, z.keepClear.size(), &clear);
    placements_.push_back({canvas, point, size, centre, clear});
    // A panel that found no room is not going to be drawn, so it takes no space from the later
    // ones.
    if (clear) obstacles_.push_back(Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y});
  }
}

// Gives the canvas's placement only if it was made for this point and size, to within a hundredth
// of a pixel. The pointer leads into placements_ and is dead once the canvases are placed again.
const UISystem::Placement* UISystem::PlacementOf(const Canvas& canvas, const Vector2& point,
                                                 const Vector2& size) const {
  const std::int64_t frame = engine_ ? engine_->time().frameCount : 0;
  if (frame != placementsFrame_) {
    placementsFrame_ = frame;
    PlaceWorldCanvases();
  }
  const auto placed = [&]() -> const Placement* {
    for (const Placement& p : placements_) {
      if (p.canvas == &canvas) return &p;
    }
    return nullptr;
  };
  const auto same = [&](const Placement& p) {
    return glm::length(p.point - point) < 0.01f && glm::length(p.size - size) < 0.01f;
  };
  const Placement* p = placed();
  if (p && !same(*p)) {  // something moved since they were placed
    PlaceWorldCanvases();
    // The list was emptied and refilled, so the old pointer can't be used. If the new entry
    // doesn't match either, the caller asked about a position the canvas does not have now, and
    // gets null.
    p = placed();
  }
  return p && same(*p) ? p : nullptr;
}

Vector2 UISystem::WorldCanvasCentre(const Canvas& canvas, const Vector2& point, const Vector2& size) const {
  if (const Placement* p = PlacementOf(canvas, point, size)) return p->centre;
  // Not among the live ones (hidden, or being set up): clear of the zones alone.
  return Settle(canvas, point, size, zones().keepClear, zones().keepClear.size());
}

bool UISystem::WorldCanvasShown(const Canvas& canvas) const {
  const RectTransform* own = canvas.GetComponent<RectTransform>();
  Vector2 point(0.0f);
  if (!own || !canvas.ProjectedPoint(point)) return true;
  const Placement* p = PlacementOf(canvas, point, own->sizeDelta * canvas.scaleFactor());
  // No placement means nothing speaks against showing it. Canvases without avoidKeepClear always
  // count as clear, so this hides only those that looked for room and found none.
  return !p || p->shown;
}

// A second call for the same zone does nothing; listed twice, its area would weigh double in
// Settle.
void UISystem::Register(WorldKeepClear* zone) {
  for (const Ref<WorldKeepClear>& z : worldZones_) {
    if (z.Get() == zone) return;
  }
  worldZones_.push_back(Ref<WorldKeepClear>(zone));
}

void UISystem::Unregister(WorldKeepClear* zone) {
  // Also sweeps out entries whose zone no longer exists.
  worldZones_.erase(std::remove_if(worldZones_.begin(), worldZones_.end(),
                                   [zone](const Ref<WorldKeepClear>& z) { return !z || z.Get() == zone; }),
                    worldZones_.end());
}

// The scroll views' cut is found in canvas units and turned into pixels before it meets the top
// bar's, which is in pixels already. When the result is false, clip is left unwritten.
bool UISystem::ScreenClipOf(const Canvas& canvas, const GameObject& object, Rect& clip) const {
  Rect units;
  bool clipped = ClipRectOf(object, units);
  if (clipped) clip = canvas.CanvasToScreen(units);
  if (canvas.mode == CanvasMode::World) {
    const Zones& z = zones();
    if (z.topBar) {
      // In effect everything below worldTop: it starts at -1000000 and is worldTop + 1000000 high,
      // so its upper edge lies at worldTop.
      const Rect below{-1e6f, -1e6f, 2e6f, z.worldTop + 1e6f};
      clip = clipped ? Intersect(clip, below) : below;
      clipped = true;
    }
  }
  return clipped;
}

void UISystem::SetFont(std::unique_ptr<FontMetrics> font) {
  // Null is ignored, so font() stays usable. Replacing the font destroys the old one, and
  // references taken from font() before then are dead.
  if (font) font_ = std::move(font);
}

void UISystem::SetSpriteMetrics(std::unique_ptr<SpriteMetrics> sprites) {
  if (sprites) sprites_ = std::move(sprites);
}

void UISystem::Register(Canvas* canvas) {
  for (const Entry& e : canvases_) {
    if (e.canvas.Get() == canvas) return;
  }
  // The number is never handed out twice, so a canvas that is removed and registered again comes
  // after the others of its sortOrder.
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

// Sorts pointers into canvases_, which hold only while that list doesn't change, so they are used
// up before returning. Canvases registered with sort orders 0, 5, 0 come out as first, third,
// second.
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

// Walks canvases and objects from the last drawn, so the first match is the topmost. The element's
// rectangle is tested in canvas units, the clip in pixels.
GameObject* UISystem::HitTest(const Vector2& screenPixels) const {
  LiveCanvases(hitCanvases_);
  for (auto c = hitCanvases_.rbegin(); c != hitCanvases_.rend(); ++c) {
    const Canvas& canvas = **c;
    DrawOrder(canvas, hitObjects_);
    // Whether the canvas is on screen, and the point in its units, are asked only once one of its
    // objects takes taps (most world panels have none).
    enum class Seen { Unknown, Shown, Hidden } seen = Seen::Unknown;
    Vector2 point(0.0f);
    for (auto o = hitObjects_.rbegin(); o != hitObjects_.rend(); ++o) {
      GameObject& object = **o;
      const RectTransform* rt = object.GetComponent<RectTransform>();
      if (!rt || !TakesTaps(object)) continue;
      if (seen == Seen::Unknown) {
        seen = canvas.IsOnScreen() ? Seen::Shown : Seen::Hidden;
        if (seen == Seen::Shown) point = canvas.ScreenToCanvas(screenPixels);
      }
      // Leaves only this canvas; the ones behind it are still tried.
      if (seen == Seen::Hidden) break;
      if (!rt->rect().Contains(point)) continue;
      Rect clip;
      // A point in the cut-off part of an element falls through to whatever lies beneath.
      if (ScreenClipOf(canvas, object, clip) && !clip.Contains(screenPixels)) continue;
      return &object;
    }
  }
  return nullptr;
}

Button* UISystem::ButtonAt(const Vector2& screenPixels) const {
  for (GameObject* object = HitTest(screenPixels); object;) {
    // The nearest button has the last word: if it can't be clicked the tap reaches nothing, even
    // when a further button holds it.
    if (Button* button = object->GetComponent<Button>()) return button->CanBeClicked() ? button : nullptr;
    if (object->GetComponent<Canvas>()) break;
    Transform* parent = object->transform().parent();
    object = parent ? &parent->gameObject() : nullptr;
  }
  return nullptr;
}

// A press begins when a pointer goes down on an element, may turn into a drag, and ends with a
// click at most once. Its state lives in pressed_ under the pointer's id.
void UISystem::OnStage(FrameStage, Engine& engine) {
  engine_ = &engine;
  Input* input = engine.Get<Input>();
  if (!input) return;
  // A pointer that vanished without coming up (something took the whole screen) clicks nothing.
  for (auto it = pressed_.begin(); it != pressed_.end();) {
    it = input->FindPointer(it->first) ? std::next(it) : pressed_.erase(it);
  }
  for (const Pointer& pointer : input->pointers()) {
    if (pointer.phase == PointerPhase::Began) {
      if (GameObject* hit = HitTest(pointer.position)) {
        // Claimed for anything that takes taps, button or not, so a plain panel also keeps the
        // touch from gameplay.
        input->ClaimPointer(pointer.id);
        Press& press = pressed_[pointer.id];
        // Clears whatever an earlier press under the same id may have left.
        press = Press{};
        press.button = Ref<Button>(ButtonAt(pointer.position));
        if (Button* button = press.button.Get()) button->SetPressed(true);
        press.scroll = Ref<ScrollView>(ScrollViewOf(hit));
        press.start = pointer.position;
      }
      continue;
    }
    const auto found = pressed_.find(pointer.id);
    // The pointer went down outside the interface, so it clicks nothing even if it comes up over a
    // button.
    if (found == pressed_.end()) continue;
    Press& press = found->second;
    if (ScrollView* scroll = press.scroll.Get()) {
      const RectTransform* rt = scroll->GetComponent<RectTransform>();
      const Canvas* canvas = rt ? rt->canvas() : nullptr;
      const float units = canvas ? glm::length(canvas->ScreenToCanvas(pointer.position - press.start)) : 0.0f;
      // Dragging is never switched back off, so returning to the starting point does not restore
      // the tap. The button is let go and forgotten here, which is why lifting the pointer clicks
      // nothing.
      if (!press.dragging && units > ScrollView::kDragThreshold) {
        press.dragging = true;
        if (Button* button = press.button.Get()) button->SetPressed(false);
        press.button = Ref<Button>();
        // Begins at the point of the press and not at the current one, so the Drag that follows
        // takes in the distance already moved.
        scroll->BeginDrag(press.start);
      }
      if (press.dragging) scroll->Drag(pointer.position);
    }
    if (pointer.phase != PointerPhase::Ended) continue;
    // Taken out first, since press refers into the map and is dead after the erase below; ending
    // the drag has to come before it for the same reason.
    Button* button = press.button.Get();
    if (press.dragging) {
      if (ScrollView* scroll = press.scroll.Get()) scroll->EndDrag();
    }
    pressed_.erase(found);
    if (button) button->SetPressed(false);
    // Asked afresh on release: a pointer that slid off, a button now covered by something, or one
    // that can no longer be clicked all give no click.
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

// Within one object the order is shadow, image, the label's pictures, outline, glyphs; later items
// cover earlier ones, so this order is what the screen shows.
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
      Rect clipPixels;
      const bool clipped = ScreenClipOf(*canvas, *object, clipPixels);
      if (clipped && !Overlaps(clipPixels, canvas->CanvasToScreen(rt->rect()))) continue;  // out of sight
      // Marks where this object's items begin, for the press look and the clip applied at the end.
      const size_t first = items.size();
      if (const Image* image = object->GetComponent<Image>(); image && image->enabled()) {
        const Rect pixels = canvas->CanvasToScreen(rt->rect());
        const bool plain = image->sprite.index < 0;
        if (plain && image->shadow) {
          // A soft copy below it, as wide again as the blur on every side.
          UIDrawItem shade;
          const float blur = style::kShadowSoftness * scale;
          const Vector2 offset = style::kShadowOffset * scale;
          shade.rect = Rect{pixels.x - blur + offset.x, pixels.y - blur + offset.y, pixels.width + 2.0f * blur,
                            pixels.height + 2.0f * blur};
          shade.cornerRadius = image->cornerRadius * scale + blur;
          shade.soft = true;
          // Follows the image's opacity, so a panel that fades out takes its shadow along.
          shade.color = Color(style::kShadow.r, style::kShadow.g, style::kShadow.b, style::kShadow.a * image->color.a);
          items.push_back(shade);
        }
        UIDrawItem quad;
        quad.rect = pixels;
        // No more than half the shorter side: on a quad of 200 by 60 a radius of 50 becomes 30,
        // giving fully round ends.
        if (plain) quad.cornerRadius = std::min(image->cornerRadius * scale, 0.5f * std::min(pixels.width, pixels.height));
        quad.sprite = image->sprite.index;
        quad.color = image->color;
        float angle = math::EulerAngles(object->transform().localRotation()).z;
        // Brings the angle into the half turn either way, so 350 becomes -10.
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
        if (label->outline.a > 0.0f) {
          // Four copies a little off each corner, under the glyphs.
          for (const TextGlyph& g : layout.glyphs) {
            // At least one pixel, so small text keeps a visible outline: size 40 at scale 1.5
            // gives 3 pixels, size 10 at scale 1 would give 0.5 and gets 1.
            const float d = std::max(1.0f, g.size * scale * kOutlineShare);
            for (const Vector2 side : {Vector2(-d, -d), Vector2(d, -d), Vector2(-d, d), Vector2(d, d)}) {
              UIDrawItem glyph;
              glyph.kind = UIDrawItem::Kind::Glyph;
              glyph.codepoint = g.codepoint;
              glyph.pen = g.pen * scale + side;
              glyph.size = g.size * scale;
              glyph.color = Color(label->outline.r, label->outline.g, label->outline.b, label->outline.a * g.color.a);
              items.push_back(glyph);
            }
          }
        }
        // A pass of its own after all the outlines; in a single pass, a glyph's outline would be
        // drawn over the glyph before it.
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
      // Comes after the press look, so the clip keeps its place while a pressed button shrinks
      // within it.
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
