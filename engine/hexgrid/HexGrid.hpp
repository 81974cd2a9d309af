#pragma once
// The planet's tile grid as a component: the tiles of a HexSphere with their state (extrusion, water,
// colour), the questions the game asks about tiles, turning by drag, hover and flying to a tile.
//
// Local space: tile centres on a sphere of radius 0.5 around the object's origin; the object's
// position, rotation and scale place it in the world. A tile's top lies extrusion × extrusionHeight
// above its centre, along the centre's direction (SurfaceRadius).
//
// Drawing: Corners(tile) gives the polygon (on the radius-0.5 sphere; scale it by
// SurfaceRadius(tile) / 0.5 for the top), TileColor(tile) its colour and highlightedTile() the tile
// to draw highlighted. onTileChanged names a single tile whose look changed (extrusion, colour,
// highlight), so that only that tile is redrawn; onTilesChanged means every tile may have changed
// (a build or a texture applied).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/hexgrid/HexSphere.hpp"
#include "engine/hexgrid/SphereMap.hpp"

namespace engine {

class Engine;
class Input;
struct Pointer;

class HexGrid : public Component {
 public:
  // Settings.
  int divisions = 13;             // Build makes 10·n² + 2 tiles
  float extrusionHeight = 0.02f;  // local height of a full extrusion (1)
  float dragDegreesPerPixel = 0.2f;      // only without a main camera; with one the surface follows the finger
  float minZoom = 0.5f, maxZoom = 2.0f;  // pinch limits, times the scale the first pinch began at
  // The colours a height map gives when it replaces the tile colours.
  Color waterColor{0.16f, 0.42f, 0.78f, 1.0f};
  Color lowLandColor{0.35f, 0.66f, 0.30f, 1.0f};
  Color highLandColor{0.62f, 0.52f, 0.38f, 1.0f};
  Color defaultColor{0.8f, 0.8f, 0.8f, 1.0f};

  // Alpha below this (16 of 255) in a water mask makes a water tile.
  static constexpr float WaterAlpha = 16.0f / 255.0f;

  // The first grid of the active scene on an object with this name, or null.
  static HexGrid* Find(Engine& engine, std::string_view objectName);

  // Builds the tiles for `divisions`: no extrusion, no water, the default colour.
  void Build();
  bool IsBuilt() const { return sphere_.TileCount() > 0; }
  const HexSphere& sphere() const { return sphere_; }
  int TileCount() const { return sphere_.TileCount(); }
  bool IsTile(int tile) const { return sphere_.Contains(tile); }

  // Local geometry (valid tiles only).
  const Vector3& Centre(int tile) const { return sphere_.Centre(tile); }
  TileNeighbours Neighbours(int tile) const;
  TileCorners Corners(int tile) const;
  float SurfaceRadius(int tile) const;

  // Textures, sampled at each tile centre's longitude and latitude. The height map's red channel
  // is the extrusion; a tile where the water mask's alpha is below WaterAlpha is water with
  // extrusion 0. With replaceColors the tiles take the colours of the water/land ramp above.
  // An empty map changes nothing.
  void ApplyHeightMap(const SphereMap& heightMap, const SphereMap& waterMask, bool replaceColors);
  void ApplyColors(const SphereMap& colors);

  // Tile state. Reads of an invalid index answer 0 / false / transparent; writes to one do nothing.
  float Extrusion(int tile) const;
  void SetExtrusion(int tile, float amount);  // clamped to 0..1
  bool IsWater(int tile) const;
  Color TileColor(int tile) const;
  void SetTileColor(int tile, const Color& color);  // permanent, not a highlight
  void SetTileColors(std::span<const int> tiles, const Color& color);

  // World questions.
  int TileAt(const Vector3& worldPosition) const;  // -1 at (within 1e-4 local units of) the centre or before Build
  Vector3 ExtrudedPosition(int tile) const;        // the top of the tile's centre; the origin of the grid for an invalid index
  Vector3 CentreToWorld(const Vector3& localCentre) const;
  // Where the ray meets the planet's surface (the top of the tile it lands on), or false with the
  // zero vector when it misses.
  bool RayHit(const Ray& ray, Vector3& point) const;
  int TileUnderScreenPoint(const Camera& camera, const Vector2& screenPoint) const;

  // Player control.
  bool rotationEnabled() const { return rotationEnabled_; }
  void SetRotationEnabled(bool enabled) { rotationEnabled_ = enabled; }
  bool zoomEnabled() const { return zoomEnabled_; }
  void SetZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
  bool highlightEnabled() const { return highlightEnabled_; }
  void SetHighlightEnabled(bool enabled);
  int hoveredTile() const { return hoveredTile_; }
  int highlightedTile() const { return highlightEnabled_ ? hoveredTile_ : -1; }

  // Dragging one finger turns the planet so that the point of the surface it pressed stays under
  // it (beside the planet, the rim nearest the finger takes its place). Two fingers never turn
  // it: they zoom within the limits when zoom is on, else nothing happens until one lifts, and
  // the one that stays grabs the surface afresh where it is, so the planet does not jump.
  //
  // The turn of the planet in world space for a drag of deltaPixels on a camera with this
  // rotation, at degreesPerPixel: how a drag turns the planet when no camera shows it.
  static Quaternion DragTurn(const Vector2& deltaPixels, const Quaternion& cameraRotation, float degreesPerPixel);
  void TurnByDrag(const Vector2& deltaPixels);
  // The point of the sphere of this world radius around the planet's centre under the screen
  // point: where the camera's ray first meets it, or the rim point nearest the ray when it misses.
  Vector3 SpherePointUnder(const Camera& camera, const Vector2& screenPoint, float radius) const;

  // Turns the planet over `seconds` of game time so that the tile faces the main camera (or looks
  // along −z when there is none). A negative or out-of-range index does nothing. A drag stops it.
  void FlyTo(int tile, float seconds);
  bool IsFlying() const { return flying_; }

  Event<int> onTileChanged;
  Event<> onTilesChanged;
  Event<> onDragEnd;      // the finger was lifted after a drag that turned the planet
  Event<int> onTileHover;  // the pointer came over another tile

 protected:
  void Update(float deltaTime) override;

 private:
  void HandlePointers(const Input& input);
  void Grab(const Vector2& screenPoint);
  void FollowFinger(const Vector2& screenPoint);
  void Pinch(const Pointer& first, const Pointer& second);
  void Turn(const Quaternion& worldTurn);
  void Hover(int tile);
  Quaternion FacingRotation(int tile) const;

  HexSphere sphere_;
  std::vector<float> extrusion_;
  std::vector<std::uint8_t> water_;
  std::vector<Color> colors_;

  bool rotationEnabled_ = true;
  bool zoomEnabled_ = false;
  bool highlightEnabled_ = false;
  int hoveredTile_ = -1;

  int dragPointer_ = -1;
  bool dragTurned_ = false;  // since the first finger of this touch came down
  bool grabbed_ = false;     // grabLocal_ is the point under the drag finger
  Vector3 grabLocal_{0.0f};
  float grabRadius_ = 0.0f;  // world distance of the grabbed point from the centre
  int pinchPointer_ = -1;
  float pinchStartDistance_ = 0.0f;
  Vector3 pinchStartScale_{1.0f};
  Vector3 zoomBaseScale_{0.0f};

  bool flying_ = false;
  float flyElapsed_ = 0.0f;
  float flyDuration_ = 0.0f;
  Quaternion flyFrom_{1.0f, 0.0f, 0.0f, 0.0f};
  Quaternion flyTo_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
