/*
 * Keeps a small pool of marker buttons and hands them out anew each frame to the unoccupied sites
 * out of view, as long as the player aims. LateUpdate collects and sorts the candidates by their
 * angle from the aim, then Place puts one marker at a time on the screen. The boxes in placed_
 * make later markers step aside for earlier ones, so the nearest site gets the first choice of
 * spot. A marker's tile changes with these assignments, and its tap handler reads it only when
 * tapped.
 */
#include "game/map/RimMarkers.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/hexgrid/HexGrid.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/Style.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/map/GlobalMapGame.hpp"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

const engine::Color kInRange(0.35f, 0.85f, 0.4f, 1.0f);
const engine::Color kOutOfRange(0.62f, 0.64f, 0.7f, 1.0f);

// Both aiming states count, in range and out of it; a missing state machine or active state counts
// as not aiming.
bool Aiming(const GlobalMapGame& map) {
  const VeryTinyState* state = map.gameStateMachine ? map.gameStateMachine->activeState() : nullptr;
  return state && (state->name == GlobalMapGame::AimingState || state->name == GlobalMapGame::AimOutOfRangeState);
}

}  // namespace

void RimMarkers::Construct(GlobalMapGame* map) {
  map_ = map;
  // A second call only changes the map; the buttons are built once.
  if (!markers_.empty()) return;
  for (int i = 0; i < kMarkers; ++i) {
    engine::GameObject* object = engine::ui::CreateUIObject(engine(), "RimMarker", &gameObject());
    object->GetComponent<engine::ui::RectTransform>()->SetSize(kMarkerSize, kMarkerSize);
    Marker marker;
    marker.image = object->AddComponent<engine::ui::Image>();
    marker.image->sprite.index = kDotPicture;
    marker.button = object->AddComponent<engine::ui::Button>();
    object->AddComponent<engine::ui::KeepClear>();  // the bubbles of sites near the rim step aside
    engine::GameObject* text = engine::ui::CreateUIObject(engine(), "Distance", object);
    auto* textRect = text->GetComponent<engine::ui::RectTransform>();
    textRect->SetSize(kMarkerSize * 1.6f, kDistanceHeight);
    // Anchored to the marker's bottom edge by its own top edge, so the text hangs below the
    // marker.
    textRect->anchorMin = textRect->anchorMax = {0.5f, 0.0f};
    textRect->pivot = {0.5f, 1.0f};
    marker.distance = text->AddComponent<engine::ui::Label>();
    marker.distance->fontSize = 44.0f;
    marker.distance->outline = engine::ui::style::kTextOutline;  // over the planet and the sky
    // The handler keeps an index, not a reference to the marker, because push_back may move the
    // vector's elements.
    const size_t index = markers_.size();
    engine::Ref<RimMarkers> self = this;
    marker.button->AddListener([self, index] {
      RimMarkers* rim = self.Get();
      if (!rim || index >= rim->markers_.size() || !rim->map_) return;
      const int tile = rim->markers_[index].tile;
      if (engine::HexGrid* grid = rim->map_->planet ? rim->map_->planet->hexa.Get() : nullptr) {
        grid->FlyTo(tile, kTurnSeconds);
      }
    });
    object->SetActive(false);
    markers_.push_back(marker);
  }
}

void RimMarkers::HideAll() {
  for (Marker& marker : markers_) {
    if (marker.button && marker.button->gameObject().activeSelf()) marker.button->gameObject().SetActive(false);
    // Besides marking it free, -1 makes Place write the distance text again when the marker next
    // shows.
    marker.tile = -1;
  }
}

void RimMarkers::LateUpdate(float) {
  GlobalMapGame* map = map_.Get();
  const engine::HexGrid* grid = map && map->planet ? map->planet->hexa.Get() : nullptr;
  const engine::Camera* camera = engine::Camera::Main(engine());
  // Place uses the map, planet, grid, camera and aim without checking them again, so this test
  // must stay ahead of it.
  if (!map || !grid || !camera || !map->aim || !Aiming(*map)) {
    HideAll();
    return;
  }
  const Vector3 centre = map->planet->transform().position();
  const Vector3 toCamera = engine::math::Normalized(camera->transform().position() - centre);
  Vector3 aimed = map->aim->transform().position();
  const Vector3 aimUp = engine::math::Normalized(aimed - centre);
  const engine::Screen& screen = engine().screen();

  // Live sites that the camera cannot see, nearest to the aim first.
  candidates_.clear();
  const auto consider = [&](int tile) {
    const Vector3 at = grid->ExtrudedPosition(tile);
    // A cosine of 0.15 is about 81 degrees from the camera's direction, so sites close to the
    // planet's edge already count as out of sight.
    const bool front = glm::dot(engine::math::Normalized(at - centre), toCamera) > 0.15f;
    const Vector3 seen = camera->WorldToScreenPoint(at);
    const bool inside = seen.x >= 0.0f && seen.y >= 0.0f && seen.x <= static_cast<float>(screen.width) &&
                        seen.y <= static_cast<float>(screen.height);
    // Both tests are needed: a site on the far side can still project to a point inside the
    // screen.
    if (front && inside) return;
    // Rounding can push the dot product slightly past 1, where acos gives NaN and would upset the
    // sort.
    const float cosine = std::clamp(glm::dot(engine::math::Normalized(at - centre), aimUp), -1.0f, 1.0f);
    candidates_.push_back({tile, std::acos(cosine)});
  };
  for (const auto& [tile, city] : map->cities) {
    const CityData* data = map->gameStorage ? map->gameStorage->CityDataForId(tile) : nullptr;
    if (city && data && !data->isOccupated) consider(tile);
  }
  for (const auto& [tile, lab] : map->laboratories) {
    const LaboratoryData* data = map->gameStorage ? map->gameStorage->LaboratoryDataForId(tile) : nullptr;
    if (lab && data && !data->isOccupated) consider(tile);
  }
  // Ties go to the lower tile, so sites at equal angles keep their order and don't swap markers
  // from frame to frame.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.angle < b.angle || (a.angle == b.angle && a.tile < b.tile);
  });
  placed_.clear();
  // With more candidates than markers the farthest get none; with fewer, the spare markers are
  // hidden.
  for (size_t i = 0; i < markers_.size(); ++i) {
    if (i < candidates_.size()) {
      Place(markers_[i], candidates_[i].tile);
    } else if (markers_[i].button) {
      markers_[i].button->gameObject().SetActive(false);
      markers_[i].tile = -1;
    }
  }
}

// Finds the marker's spot in three steps: the rim point in the site's direction, then a slide
// sideways, then a walk inwards. Relies on the checks LateUpdate made in the same frame.
void RimMarkers::Place(Marker& marker, int tile) {
  GlobalMapGame& map = *map_;
  const engine::HexGrid& grid = *map.planet->hexa;
  const engine::Camera& camera = *engine::Camera::Main(engine());
  engine::ui::RectTransform* rect = marker.button ? marker.button->GetComponent<engine::ui::RectTransform>() : nullptr;
  const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  // The way to the site as the screen sees it: its offset from the aim on the camera's plane, so
  // a site round the back still points the short way over the planet's rim.
  const Vector3 at = grid.ExtrudedPosition(tile);
  const Vector3 offset = at - map.aim->transform().position();
  // Projecting on the camera's right and up drops the depth, which leaves the direction as seen on
  // the screen.
  Vector2 direction(glm::dot(offset, camera.transform().right()), glm::dot(offset, camera.transform().up()));
  // A site straight in front of or behind the aim has almost no offset on the screen, and
  // normalizing that would divide by about zero; up is taken instead.
  if (glm::length(direction) < 1e-4f) direction = {0.0f, 1.0f};
  direction = glm::normalize(direction);
  // From the screen's middle along that way to the rim, kept a little inside it.
  const Vector2 size = canvas->ScreenToCanvas(
      {static_cast<float>(engine().screen().width), static_cast<float>(engine().screen().height)});
  const Vector2 middle = size * 0.5f;
  // The marker's centre stays 90 + 75 = 165 canvas units from each edge; a canvas 1080 wide leaves
  // 540 - 165 = 375 to either side.
  const Vector2 half = middle - Vector2(kMarkerSize * kRimInset + kMarkerSize * 0.5f);
  // The smaller distance is where the ray first meets the rim. With half (375, 795) and direction
  // (0.6, 0.8), the sides are met at 625 and the top at 993.75, so 625 counts. 1e9 stands for a
  // pair of edges the ray never meets.
  float reach = std::min(std::abs(direction.x) > 1e-4f ? half.x / std::abs(direction.x) : 1e9f,
                         std::abs(direction.y) > 1e-4f ? half.y / std::abs(direction.y) : 1e9f);
  // Clear of the top bar and of the screen's other keep-clear zones (ATTACK, the aim): first along
  // the rim towards the side it points to (beside ATTACK), else in from the rim.
  const engine::ui::UISystem::Zones& zones = engine::ui::UISystem::For(engine()).zones();
  const float scale = canvas->scaleFactor();
  // The marker with its distance line, on the screen.
  const auto boxAt = [&](const Vector2& at) {
    // The box is 240 wide and 131 + 75 = 206 high in canvas units, then scaled to compare with the
    // zones on the screen.
    const float labelBelow = kMarkerSize * 0.5f + kDistanceHeight;
    return engine::ui::Rect{(at.x - kMarkerSize * 0.8f) * scale, (at.y - labelBelow) * scale,
                            kMarkerSize * 1.6f * scale, (labelBelow + kMarkerSize * 0.5f) * scale};
  };
  const auto clear = [&](const Vector2& at) {
    const engine::ui::Rect box = boxAt(at);
    if (zones.topBar && box.y + box.height > zones.worldTop) return false;
    // Two sites the same way round: the later marker keeps clear of the earlier one.
    for (const engine::ui::Rect& other : placed_) {
      if (engine::ui::Overlaps(box, other)) return false;
    }
    for (size_t z = 0; z < zones.keepClear.size(); ++z) {
      const engine::GameObject* owner = zones.keepClearOwners[z];
      // The markers carry KeepClear themselves, so without this test a marker would dodge its own
      // zone. Its siblings are handled through placed_.
      const bool ours = owner && owner->transform().parent() == &transform();
      if (!ours && engine::ui::Overlaps(box, zones.keepClear[z])) return false;
    }
    return true;
  };
  constexpr float kStep = 10.0f;
  Vector2 spot = middle + direction * reach;
  const float side = direction.x < 0.0f ? -1.0f : 1.0f;
  // On a canvas 1080 wide the slide may go 540 - 120 = 420 from the middle, past the 375 of the
  // rim point, as only half the box's width must fit.
  const float sideLimit = middle.x - kMarkerSize * 0.8f;  // its distance line just inside the edge
  Vector2 along = spot;
  while (!clear(along) && std::abs(along.x - middle.x + side * kStep) <= sideLimit) along.x += side * kStep;
  if (clear(along)) {
    spot = along;
  } else {
    // Walks towards the middle in steps of 10 and stops there at the latest, so the marker gets a
    // spot even if none is clear.
    while (reach > kStep && !clear(spot)) {
      reach -= kStep;
      spot = middle + direction * reach;
    }
  }
  rect->SetPivotPosition(spot);
  placed_.push_back(boxAt(spot));

  const float fromBase = glm::distance(at, grid.ExtrudedPosition(map.BaseTile()));
  // The distance is a straight line between the two tiles, not a path along the surface; a site
  // exactly at the limit is out of range.
  marker.inRange = fromBase < map.calculatedDistance;
  if (marker.image) marker.image->color = marker.inRange ? kInRange : kOutOfRange;
  // The text is rebuilt only for a new tile, while the colour follows the current reach on every
  // call.
  if (marker.distance && marker.tile != tile) {
    marker.distance->SetText(std::to_string(static_cast<long long>(std::llround(fromBase))));
  }
  if (marker.distance) marker.distance->color = marker.inRange ? kInRange : kOutOfRange;
  marker.tile = tile;
  if (!marker.button->gameObject().activeSelf()) marker.button->gameObject().SetActive(true);
}

}  // namespace game
