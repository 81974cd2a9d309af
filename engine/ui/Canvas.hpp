#pragma once
// The root of a user-interface tree.
//
// A screen canvas covers the window. Its layout is done in reference units: a portrait phone of
// referenceResolution; the scale keeps the whole reference height on screen (and the whole width
// when the window is narrower than the reference), so a landscape window gets a wider canvas of
// the same height and elements anchored to the sides follow the sides.
//
// A world canvas is a panel of canvas units that floats over a point of the world (a bubble over a
// city): its rectangle of sizeDelta is centred on the screen projection of its own object's world
// position (plus worldOffset) through the main camera. It draws in the same units as the screen
// canvas and is hidden while the point is behind the camera.
//
// A world canvas with sizeInWorld measures its units in the world instead: one canvas unit is as
// long as its object's scale (x) in world units, so the panel grows and shrinks with that scale and
// with the camera's zoom, like a sign in the scene. At zero scale it is not drawn. Given its
// smallestText (the size of its smallest text, canvas units per em) it never draws that text under
// the style's text floor once its object's own scale (x) has reached restingScale (in proportion
// below it, so a bubble that pops in from nothing still does): readable at any zoom.
//
// Every world canvas keeps to the screen's free area (the screen below its top bar, see
// ScreenZones.hpp): it shows only while its point lies there, and then stands wholly inside it, a
// small margin from the edges. With avoidKeepClear it also steps up or down out of the screen's
// KeepClear zones (the aim, ATTACK, the worker) and out of the world canvases placed before it
// (UISystem::WorldCanvasCentre).
#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class CanvasMode { Screen, World };

class Canvas final : public Component {
 public:
  CanvasMode mode = CanvasMode::Screen;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  int sortOrder = 0;  // higher draws on top and receives taps first
  Vector3 worldOffset{0.0f};
  Camera* camera = nullptr;  // world canvases; null: the engine's main camera
  bool sizeInWorld = false;  // world canvases: canvas units are world units times the object's scale
  float smallestText = 0.0f;   // sizeInWorld canvases: its smallest text (canvas units per em), kept readable
  float restingScale = 0.0f;   // the object's own (local) scale (x) at which the whole floor applies
  bool avoidKeepClear = true;  // world canvases: step out of the screen's KeepClear zones (ScreenZones.hpp)

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's own rectangle in canvas units.
  Rect rect() const;
  // Whether it is drawn: a screen canvas always; a world canvas while its point is in the screen's
  // free area and its panel found room there (UISystem::WorldCanvasShown).
  bool IsOnScreen() const;
  // World canvases: whether its point lies in front of the camera, inside the screen, below its
  // top bar.
  bool PointInFreeArea() const;

  Vector2 ScreenToCanvas(const Vector2& screenPixels) const { return screenPixels / scaleFactor(); }
  Vector2 CanvasToScreen(const Vector2& canvasPoint) const { return canvasPoint * scaleFactor(); }
  Rect CanvasToScreen(const Rect& r) const;

  // Screen pixels per canvas unit of a screen canvas of this reference resolution.
  float ScreenScale() const;
  // World canvases: where its point falls on the screen (pixels), before anything moves it;
  // false without a camera.
  bool ProjectedPoint(Vector2& pixels) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
