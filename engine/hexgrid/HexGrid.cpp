/*
 * Keeps extrusion, water and colour for the tiles of a sphere, and turns, zooms or flies that
 * sphere through its object's transform. Build comes first, since it sizes the per-tile lists;
 * until then RayHit reports a miss and the maps are ignored. Each frame Update advances a flight,
 * then reads the pointers, which may turn or scale the transform and finally settle the hovered
 * tile through RayHit and TileAt. Tile geometry stays in local space, so moving the planet leaves
 * the lists untouched. Listeners hear of new looks through the change events.
 */
#include "engine/hexgrid/HexGrid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"

namespace engine {

HexGrid* HexGrid::Find(Engine& engine, std::string_view objectName) {
  for (const auto& object : engine.activeScene().objects()) {
    if (object->name() != objectName) continue;
    if (HexGrid* grid = object->GetComponent<HexGrid>()) return grid;
  }
  return nullptr;
}

// The lists take their size from the sphere's own tile count, not from divisions, because the
// sphere clamps that setting. Earlier heights, water and colours are lost, and the hover is reset
// without an event for it.
void HexGrid::Build() {
  sphere_.Build(divisions);
  const size_t count = static_cast<size_t>(sphere_.TileCount());
  extrusion_.assign(count, 0.0f);
  water_.assign(count, 0);
  colors_.assign(count, defaultColor);
  hoveredTile_ = -1;
  onTilesChanged.Invoke();
}

// HexSphere indexes its tables unchecked, so the index is tested here first.
TileNeighbours HexGrid::Neighbours(int tile) const {
  if (!IsTile(tile)) return {};
  return sphere_.Neighbours(tile);
}

TileCorners HexGrid::Corners(int tile) const {
  if (!IsTile(tile)) return {};
  return sphere_.Corners(tile);
}

// An invalid tile counts as extrusion 0 and gives the base radius. With extrusionHeight 0.02, an
// extrusion of 0.5 gives 0.5 + 0.5 × 0.02 = 0.51.
float HexGrid::SurfaceRadius(int tile) const {
  return HexSphere::Radius + Extrusion(tile) * extrusionHeight;
}

void HexGrid::ApplyHeightMap(const SphereMap& heightMap, const SphereMap& waterMask, bool replaceColors) {
  if (heightMap.empty() || waterMask.empty() || !IsBuilt()) return;
  for (int t = 0; t < TileCount(); ++t) {
    const Vector2 uv = SphereMap::MapCoordinates(Centre(t));
    const bool water = waterMask.Sample(uv.x, uv.y).a < WaterAlpha;
    // Water is flattened whatever the height map holds; land is clamped so that extrusion keeps
    // its 0..1 range.
    const float height = water ? 0.0f : math::Clamp01(heightMap.Sample(uv.x, uv.y).r);
    const size_t i = static_cast<size_t>(t);
    water_[i] = water ? 1 : 0;
    extrusion_[i] = height;
    if (replaceColors) colors_[i] = water ? waterColor : math::LerpColor(lowLandColor, highLandColor, height);
  }
  onTilesChanged.Invoke();
}

void HexGrid::ApplyColors(const SphereMap& colors) {
  if (colors.empty() || !IsBuilt()) return;
  for (int t = 0; t < TileCount(); ++t) colors_[static_cast<size_t>(t)] = colors.SampleDirection(Centre(t));
  onTilesChanged.Invoke();
}

float HexGrid::Extrusion(int tile) const { return IsTile(tile) ? extrusion_[static_cast<size_t>(tile)] : 0.0f; }

void HexGrid::SetExtrusion(int tile, float amount) {
  // A stored NaN would never equal a later value, which would defeat the unchanged test below, and
  // it would spoil SurfaceRadius.
  if (!IsTile(tile) || std::isnan(amount)) return;
  float& value = extrusion_[static_cast<size_t>(tile)];
  const float clamped = math::Clamp01(amount);
  // Compared after clamping: setting 1.5 on a tile already at 1 raises no event.
  if (value == clamped) return;
  value = clamped;
  onTileChanged.Invoke(tile);
}

bool HexGrid::IsWater(int tile) const { return IsTile(tile) && water_[static_cast<size_t>(tile)] != 0; }

Color HexGrid::TileColor(int tile) const { return IsTile(tile) ? colors_[static_cast<size_t>(tile)] : Color(0.0f); }

void HexGrid::SetTileColor(int tile, const Color& color) {
  if (!IsTile(tile)) return;
  colors_[static_cast<size_t>(tile)] = color;
  onTileChanged.Invoke(tile);
}

void HexGrid::SetTileColors(std::span<const int> tiles, const Color& color) {
  for (int tile : tiles) SetTileColor(tile, color);
}

int HexGrid::TileAt(const Vector3& worldPosition) const {
  // Only the direction from the centre selects a tile, so points above or below the surface work
  // as well.
  const Vector3 local = transform().InverseTransformPoint(worldPosition);
  // Within rounding of the centre no tile is under the point.
  if (glm::dot(local, local) < 1e-8f) return -1;
  return sphere_.NearestTile(local);
}

Vector3 HexGrid::ExtrudedPosition(int tile) const {
  if (!IsTile(tile)) return transform().position();
  // The centre has length Radius, so this ratio stretches it to the tile's top: a full extrusion
  // of 0.02 gives 0.52 / 0.5 = 1.04.
  return transform().TransformPoint(Centre(tile) * (SurfaceRadius(tile) / HexSphere::Radius));
}

Vector3 HexGrid::CentreToWorld(const Vector3& localCentre) const { return transform().TransformPoint(localCentre); }

bool HexGrid::RayHit(const Ray& ray, Vector3& point) const {
  point = Vector3(0.0f);
  if (!IsBuilt()) return false;
  const Matrix4 toLocal = transform().WorldToLocalMatrix();
  const Vector3 origin(toLocal * Vector4(ray.origin, 1.0f));
  // The w of 0 keeps the transform's translation out of the direction. Scale can change its
  // length, so the quadratic in cross divides by a instead of assuming 1.
  const Vector3 direction(toLocal * Vector4(ray.direction, 0.0f));
  // The first crossing, in front of the origin, of the sphere of this radius.
  auto cross = [&](float radius, Vector3& hit) {
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - radius * radius;
    // The roots are (-b ± root) / a. From (0, 0, -2) along +z at radius 0.5: a = 1, b = -2, c =
    // 3.75, root = 0.5, so t = 1.5 and the hit is at z = -0.5.
    const float discriminant = b * b - a * c;
    if (!(a > 0.0f) || discriminant < 0.0f) return false;
    const float root = std::sqrt(discriminant);
    float t = (-b - root) / a;
    // A negative near root means the origin is inside the sphere or past it; the far root tells
    // which.
    if (t < 0.0f) t = (-b + root) / a;
    if (t < 0.0f) return false;
    hit = origin + direction * t;
    return true;
  };
  Vector3 hit;
  if (!cross(HexSphere::Radius, hit)) return false;
  // Lift the hit onto the top of the tile it lands on; a few rounds settle it.
  float radius = HexSphere::Radius;
  // Raising the hit can move it onto a neighbour of another height, so the tile is looked up
  // again. The limit of four ends a ray that keeps switching between two tiles.
  for (int round = 0; round < 4; ++round) {
    const float top = SurfaceRadius(sphere_.NearestTile(hit));
    Vector3 raised;
    if (top == radius || !cross(top, raised)) break;
    radius = top;
    hit = raised;
  }
  point = transform().TransformPoint(hit);
  return true;
}

int HexGrid::TileUnderScreenPoint(const Camera& camera, const Vector2& screenPoint) const {
  Vector3 hit;
  if (!RayHit(camera.ScreenPointToRay(screenPoint), hit)) return -1;
  return TileAt(hit);
}

void HexGrid::SetHighlightEnabled(bool enabled) {
  if (enabled == highlightEnabled_) return;
  highlightEnabled_ = enabled;
  // Hover is tracked even while highlighting is off, so the tile under the pointer changes its
  // look at the switch.
  if (hoveredTile_ >= 0) onTileChanged.Invoke(hoveredTile_);
}

Quaternion HexGrid::DragTurn(const Vector2& deltaPixels, const Quaternion& cameraRotation, float degreesPerPixel) {
  const Vector3 up = cameraRotation * math::Up();
  const Vector3 right = cameraRotation * math::Right();
  // The right-hand factor applies first: the tilt about the camera's right, then the spin about
  // its up. At 0.2 degrees per pixel, 10 pixels to the right spin by -2 degrees.
  return math::AngleAxis(-deltaPixels.x * degreesPerPixel, up) * math::AngleAxis(deltaPixels.y * degreesPerPixel, right);
}

void HexGrid::TurnByDrag(const Vector2& deltaPixels) {
  const Camera* camera = Camera::Main(engine());
  const Quaternion cameraRotation = camera ? camera->transform().rotation() : math::Identity();
  Turn(DragTurn(deltaPixels, cameraRotation, dragDegreesPerPixel));
}

void HexGrid::Turn(const Quaternion& worldTurn) {
  // Multiplying on the left makes the turn act about world axes, whatever the planet's present
  // rotation.
  transform().SetRotation(worldTurn * transform().rotation());
  // Without this, the next Update would overwrite the turn with the flight's own rotation.
  flying_ = false;
}

Vector3 HexGrid::SpherePointUnder(const Camera& camera, const Vector2& screenPoint, float radius) const {
  const Ray ray = camera.ScreenPointToRay(screenPoint);
  const Vector3 centre = transform().position();
  const Vector3 direction = glm::normalize(ray.direction);
  const Vector3 toCentre = centre - ray.origin;
  const float along = glm::dot(toCentre, direction);
  const Vector3 nearest = ray.origin + direction * along;
  const float missBy2 = glm::dot(nearest - centre, nearest - centre);
  if (missBy2 <= radius * radius && along > 0.0f) {
    // Steps back from the ray's closest approach to the front surface: at radius 1 and a miss of
    // 0.6, by sqrt(1 - 0.36) = 0.8.
    return nearest - direction * std::sqrt(radius * radius - missBy2);
  }
  const Vector3 out = nearest - centre;
  // A ray line through the centre has no outward direction to normalize, so the point facing
  // against the ray is used.
  if (glm::dot(out, out) < 1e-12f) return centre - direction * radius;
  return centre + glm::normalize(out) * radius;
}

void HexGrid::Grab(const Vector2& screenPoint) {
  const Camera* camera = Camera::Main(engine());
  if (!camera) return;
  Vector3 point;
  if (!RayHit(camera->ScreenPointToRay(screenPoint), point)) {
    // The root mean square of the three axis scales: a uniform scale of 2 has length 3.464, and
    // dividing by 1.732 gives 2 again.
    const float radius = glm::length(transform().lossyScale()) / std::sqrt(3.0f) * HexSphere::Radius;
    point = SpherePointUnder(*camera, screenPoint, radius);
  }
  grabRadius_ = glm::distance(point, transform().position());
  // Held in local space, the point turns with the planet, so FollowFinger can measure the gap
  // still left to the finger.
  grabLocal_ = transform().InverseTransformPoint(point);
  grabbed_ = grabRadius_ > 0.0f;
}

void HexGrid::FollowFinger(const Vector2& screenPoint) {
  const Camera* camera = Camera::Main(engine());
  if (!camera || !grabbed_) return;
  const Vector3 centre = transform().position();
  const Vector3 from = glm::normalize(transform().TransformPoint(grabLocal_) - centre);
  const Vector3 to = glm::normalize(SpherePointUnder(*camera, screenPoint, grabRadius_) - centre);
  // The shortest turn from one to the other, without the cut-off of small angles that a turn
  // built from the angle has: a one-pixel move turns the planet too.
  const float halfCos = 1.0f + glm::dot(from, to);
  // Opposite directions leave no axis to turn about, and normalizing a near-zero quaternion would
  // be meaningless; this frame is skipped.
  if (!(halfCos > 1e-6f)) return;
  const Vector3 axis = glm::cross(from, to);
  // For an angle θ, (1 + cos θ, axis · sin θ) normalizes to the half-angle quaternion: at 90
  // degrees (1, axis) becomes (0.707, 0.707 · axis).
  Turn(glm::normalize(Quaternion(halfCos, axis.x, axis.y, axis.z)));
}

Quaternion HexGrid::FacingRotation(int tile) const {
  const Vector3 tileDirection = CentreToWorld(Centre(tile)) - transform().position();
  Vector3 towardsCamera = math::Back();
  if (const Camera* camera = Camera::Main(engine())) {
    towardsCamera = camera->transform().position() - transform().position();
    // A camera at the planet's centre gives no direction towards it, so the tile is turned against
    // its line of sight.
    if (glm::dot(towardsCamera, towardsCamera) < 1e-10f) towardsCamera = -camera->transform().forward();
  }
  return math::FromToRotation(tileDirection, towardsCamera) * transform().rotation();
}

void HexGrid::FlyTo(int tile, float seconds) {
  if (!IsTile(tile)) return;
  flyFrom_ = transform().rotation();
  // The target is fixed at the start; a camera that moves during the flight is not followed.
  flyTo_ = FacingRotation(tile);
  flyElapsed_ = 0.0f;
  flyDuration_ = seconds;
  // Update divides by the duration, so flying_ is set only when it is positive; otherwise the turn
  // happens at once.
  flying_ = seconds > 0.0f;
  if (!flying_) transform().SetRotation(flyTo_);
}

void HexGrid::Update(float deltaTime) {
  if (flying_) {
    flyElapsed_ += deltaTime;
    const float t = flyElapsed_ / flyDuration_;
    transform().SetRotation(math::Slerp(flyFrom_, flyTo_, t));
    if (t >= 1.0f) flying_ = false;
  }
  if (const Input* input = engine().Get<Input>()) HandlePointers(*input);
}

void HexGrid::HandlePointers(const Input& input) {
  // The fingers on the planet (not the user interface's), in the order they came down.
  const Pointer* drag = dragPointer_ >= 0 ? input.FindPointer(dragPointer_) : nullptr;  // turns the planet
  if (drag && drag->claimedByUI) drag = nullptr;
  if (!drag) {
    // A drag finger that vanished or went to the user interface is dropped without onDragEnd.
    dragPointer_ = -1;
    grabbed_ = false;
  }
  const Pointer* second = nullptr;  // another finger down: a pinch
  bool another = false;             // another finger, down or lifting this frame
  const Pointer* hoverPointer = nullptr;
  for (const Pointer& pointer : input.pointers()) {
    if (pointer.claimedByUI) continue;
    const bool down = pointer.phase != PointerPhase::Ended;
    if (down && !hoverPointer) hoverPointer = &pointer;
    if (&pointer == drag) continue;
    if (!drag && down) {
      // The first finger, or the one left down when the drag finger lifted: it drags from here.
      drag = &pointer;
      dragPointer_ = pointer.id;
      continue;
    }
    // A second finger still counts in the frame it lifts, so that frame neither turns nor grabs;
    // the next one grabs afresh.
    another = true;
    if (down && !second) second = &pointer;
  }

  if (drag && second && drag->phase != PointerPhase::Ended) {
    // Two fingers: a pinch, never a turn; the finger that stays grabs the surface afresh.
    grabbed_ = false;
    Pinch(*drag, *second);
  } else {
    pinchPointer_ = -1;
    if (drag && rotationEnabled_ && !another) {
      // A drag's first frame grabs the point that was under the finger when the frame began.
      if (!grabbed_) Grab(drag->position - drag->delta);
      if (drag->delta != Vector2(0.0f)) {
        const Quaternion before = transform().rotation();
        if (grabbed_) {
          FollowFinger(drag->position);
        } else {
          TurnByDrag(drag->delta);  // no camera shows the planet
        }
        // Movement alone is not enough: onDragEnd depends on a rotation that really changed.
        if (transform().rotation() != before) dragTurned_ = true;
      }
    }
  }

  if (drag && drag->phase == PointerPhase::Ended) {
    dragPointer_ = -1;
    grabbed_ = false;
    // If another finger is still down, the event waits and dragTurned_ survives, so lifting the
    // last finger can still raise it.
    if (!second && dragTurned_) onDragEnd.Invoke();
  }
  if (!second && (!drag || drag->phase == PointerPhase::Ended)) dragTurned_ = false;

  // Done after any turn or pinch, so the tile found matches the planet's new pose.
  int hovered = -1;
  if (hoverPointer) {
    if (const Camera* camera = Camera::Main(engine())) hovered = TileUnderScreenPoint(*camera, hoverPointer->position);
  }
  Hover(hovered);
}

// The scale follows the distance between the two fingers, within the zoom limits; nothing turns.
void HexGrid::Pinch(const Pointer& first, const Pointer& second) {
  if (!zoomEnabled_) return;
  if (pinchPointer_ != second.id) {
    pinchPointer_ = second.id;
    pinchStartDistance_ = glm::distance(first.position, second.position);
    pinchStartScale_ = transform().localScale();
    // Set once, at the first pinch, so the limits do not drift. From base 1, a pinch to 1.5 and
    // another at ratio 2 would give 3, but maxZoom 2 holds it at 2.
    if (zoomBaseScale_ == Vector3(0.0f)) zoomBaseScale_ = pinchStartScale_;
    return;
  }
  if (!(pinchStartDistance_ > 0.0f)) return;
  const float ratio = glm::distance(first.position, second.position) / pinchStartDistance_;
  transform().SetLocalScale(glm::clamp(pinchStartScale_ * ratio, zoomBaseScale_ * minZoom, zoomBaseScale_ * maxZoom));
}

void HexGrid::Hover(int tile) {
  if (tile == hoveredTile_) return;
  const int previous = hoveredTile_;
  // Stored before the events, so a listener asking for highlightedTile() gets the new tile and the
  // old one is redrawn plain.
  hoveredTile_ = tile;
  if (highlightEnabled_) {
    if (previous >= 0) onTileChanged.Invoke(previous);
    if (tile >= 0) onTileChanged.Invoke(tile);
  }
  if (tile >= 0) onTileHover.Invoke(tile);
}

}  // namespace engine
