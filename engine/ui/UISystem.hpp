#pragma once
// The user interface's part of the frame: the canvases of the world, the font, tap routing and the
// list of what to draw.
//
// Tap routing runs at FrameStage::Input and must come after the Input module (add it after Input;
// For() adds it on first use). A pointer that goes down on an element that takes taps is claimed
// for the user interface, so gameplay (the joystick) never sees it; when it comes up again over the
// same button, and that button is still the topmost element there, the button is clicked.
// "Takes taps": an Image with raycastTarget, a Label with raycastTarget, or a Button. The topmost
// is the last drawn: later siblings over earlier ones, children over parents, higher canvas
// sortOrder over lower. A tap on a picture inside a button reaches that button.
// Inside a ScrollView a press that moves further than its drag threshold becomes a drag of the view
// and clicks nothing; what lies outside a scroll view's rectangle is neither drawn nor tapped.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteMetrics.hpp"

namespace engine::ui {

class Button;
class Canvas;
class ScrollView;
class WorldKeepClear;

// One thing to draw, in screen pixels (origin bottom left, y up), back to front.
struct UIDrawItem {
  enum class Kind { Quad, Glyph };
  Kind kind = Kind::Quad;
  Color color{1.0f};
  // Quad: a rectangle with a picture of the icon sheet, or a plain colour when sprite is -1,
  // turned by rotation degrees about its centre.
  Rect rect;
  // Drawn only inside clip (screen pixels) when clipped: the rectangle of the scroll view it is in.
  bool clipped = false;
  Rect clip;
  int sprite = -1;
  float rotation = 0.0f;
  // A plain quad with rounded corners of this radius (pixels); soft: a blurred one (a shadow)
  // whose edge fades over that radius.
  float cornerRadius = 0.0f;
  bool soft = false;
  // Glyph: a character with its origin on the baseline at pen, size pixels per em.
  char32_t codepoint = 0;
  Vector2 pen{0.0f};
  float size = 0.0f;
};

class UISystem : public EngineModule {
 public:
  UISystem();
  ~UISystem() override;

  // The engine's UI system, added on first use.
  static UISystem& For(Engine& engine);

  void Register(Canvas* canvas);
  void Unregister(Canvas* canvas);
  void Register(WorldKeepClear* zone);
  void Unregister(WorldKeepClear* zone);
  // Live canvases, back to front.
  std::vector<Canvas*> canvases() const;

  const FontMetrics& font() const { return *font_; }
  void SetFont(std::unique_ptr<FontMetrics> font);
  // How wide the icon sheet's pictures are (every picture fills its cell until this is set).
  const SpriteMetrics& sprites() const { return *sprites_; }
  void SetSpriteMetrics(std::unique_ptr<SpriteMetrics> sprites);

  // Where the world's floating panels may draw this frame (see ScreenZones.hpp), screen pixels.
  struct Zones {
    bool topBar = false;
    float worldTop = 0.0f;        // world canvases are cut off above this height
    std::vector<Rect> keepClear;  // world canvases with avoidKeepClear step out of these
    // The object each keep-clear zone comes from, for telling one's own zones apart (compared
    // only, never followed: the list is made anew every frame).
    std::vector<const GameObject*> keepClearOwners;
  };
  const Zones& zones() const;
  // The top of the screen's free area, pixels: the top bar's bottom edge, or the screen's top.
  float FreeTop() const;
  // Where a world canvas of this projected point and size (pixels) stands this frame (its centre,
  // pixels): inside the free area, a margin from its edges, and for one with avoidKeepClear the
  // shortest step up or down clear of the keep-clear zones and of the live world canvases placed
  // before it (in drawing order); where no step clears them all, the one that covers least (the
  // zones counting far more than other panels). The placements are made once for all and made again when a
  // canvas's point or size has changed since.
  Vector2 WorldCanvasCentre(const Canvas& canvas, const Vector2& point, const Vector2& size) const;
  // False for a world canvas with avoidKeepClear that found no room within two of its heights of
  // its point: it is not drawn (better than far from what it belongs to, or over something).
  bool WorldCanvasShown(const Canvas& canvas) const;
  // The part of the screen (pixels) an object of this canvas is cut to: the scroll views holding
  // it and, on a world canvas, the space below the top bar. False when nothing cuts it.
  bool ScreenClipOf(const Canvas& canvas, const GameObject& object, Rect& clip) const;

  // The topmost element that takes taps at a screen point, or null.
  GameObject* HitTest(const Vector2& screenPixels) const;
  // The button a tap at a screen point reaches, or null.
  Button* ButtonAt(const Vector2& screenPixels) const;

  std::vector<UIDrawItem> BuildDrawList() const;
  // The same into `items` (emptied first), reusing its memory: a steady screen allocates nothing.
  void BuildDrawList(std::vector<UIDrawItem>& items) const;

  // Raised after a tap clicked a button (the game's tap sound listens).
  Event<Button&> onButtonTapped;

  bool RunsAt(FrameStage stage) const override { return stage == FrameStage::Input; }
  void OnStage(FrameStage stage, Engine& engine) override;

 private:
  struct Entry {
    Ref<Canvas> canvas;
    size_t order;
  };
  // Live canvases, back to front, into `out`.
  void LiveCanvases(std::vector<Canvas*>& out) const;
  std::vector<Entry> canvases_;
  std::vector<Ref<WorldKeepClear>> worldZones_;
  // Kept between draw lists so that building one allocates nothing.
  mutable std::vector<const Entry*> liveScratch_;
  mutable std::vector<Canvas*> canvasScratch_;
  mutable std::vector<GameObject*> objectScratch_;
  mutable std::vector<Canvas*> hitCanvases_;  // HitTest's own, apart from the draw list's and the zones'
  mutable std::vector<GameObject*> hitObjects_;
  mutable Zones zones_;
  mutable std::vector<Canvas*> zoneCanvases_;
  mutable std::vector<GameObject*> zoneObjects_;
  mutable std::int64_t zonesFrame_ = -1;
  struct Placement {
    const Canvas* canvas;  // compared only: the list is made anew whenever anything moved
    Vector2 point, size, centre;
    bool shown;
  };
  const Placement* PlacementOf(const Canvas& canvas, const Vector2& point, const Vector2& size) const;
  void PlaceWorldCanvases() const;
  Vector2 Settle(const Canvas& canvas, const Vector2& point, const Vector2& size, const std::vector<Rect>& obstacles,
                 size_t zoneCount, bool* clear = nullptr) const;
  mutable std::vector<Placement> placements_;
  mutable std::vector<Rect> obstacles_;
  mutable std::vector<Canvas*> placeCanvases_;
  mutable std::int64_t placementsFrame_ = -1;
  Engine* engine_ = nullptr;
  size_t nextOrder_ = 0;
  std::unique_ptr<FontMetrics> font_;
  std::unique_ptr<SpriteMetrics> sprites_ = std::make_unique<SquareSpriteMetrics>();
  struct Press {
    Ref<Button> button;      // the button it went down on
    Ref<ScrollView> scroll;  // the scroll view it went down in
    Vector2 start{0.0f};
    bool dragging = false;
  };
  std::map<int, Press> pressed_;  // by pointer id
};

// Whether a tap at this object stops there: an enabled Image or Label with raycastTarget, or an
// enabled Button.
bool TakesTaps(const GameObject& object);

// The rectangle (canvas units) that the scroll views holding this object clip it to; false when
// none does.
bool ClipRectOf(const GameObject& object, Rect& clip);

// The objects of a canvas in drawing order: parents before children, siblings in order; inactive
// objects and nested canvases are left out.
std::vector<GameObject*> DrawOrder(const Canvas& canvas);
// The same into `out` (emptied first).
void DrawOrder(const Canvas& canvas, std::vector<GameObject*>& out);

}  // namespace engine::ui
