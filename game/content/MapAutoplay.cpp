/*
 * Plays the map by feeding pointer events to Input and running engine frames in between, so that
 * the scene can react to them. Dragging is a closed loop: read the tile under the aim, compute one
 * stroke from the planet and the camera, play it, read again. The scene's game is looked up on
 * each use and never stored.
 */
#include "game/content/MapAutoplay.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/map/GlobalMapGame.hpp"

namespace game::content {

using engine::Vector2;
using engine::Vector3;

GlobalMapGame* MapAutoplay::Game() const {
  for (const auto& object : engine_.activeScene().objects()) {
    if (auto* game = object->GetComponent<GlobalMapGame>()) return game;
  }
  return nullptr;
}

// A missing game, planet or grid gives -1, and so does a failed AimedPoint, so callers have one
// value to test.
int MapAutoplay::AimedTile() const {
  const GlobalMapGame* game = Game();
  const engine::HexGrid* grid = game && game->planet ? game->planet->hexa.Get() : nullptr;
  Vector3 point;
  if (!grid || !game->AimedPoint(point)) return -1;
  return grid->TileAt(point);
}

// Looks everything up anew for each stroke, because Drag runs frames in which the scene may
// change. The aim is tested once more after the last stroke.
bool MapAutoplay::DragAimOnto(int tile, int maxStrokes) {
  // A stroke's longest turn: the point it grabs stays well inside the planet's outline.
  constexpr float kStrokeDegrees = 50.0f;
  for (int stroke = 0; stroke < maxStrokes; ++stroke) {
    if (AimedTile() == tile) return true;
    GlobalMapGame* game = Game();
    const engine::HexGrid* grid = game && game->planet ? game->planet->hexa.Get() : nullptr;
    const engine::Camera* camera = game ? game->camera.Get() : nullptr;
    Vector3 aimed;
    if (!grid || !camera || !grid->IsTile(tile) || !game->AimedPoint(aimed)) return false;
    // The dragged point follows the finger: grab the surface on the way from the aim to the tile,
    // at most a stroke's turn away, and drag it onto the aim.
    const Vector3 centre = grid->transform().position();
    const Vector3 toAim = aimed - centre;
    const Vector3 toTile = glm::normalize(grid->ExtrudedPosition(tile) - centre);
    Vector3 axis = glm::cross(glm::normalize(toAim), toTile);
    // Parallel directions have a zero cross product, which cannot be normalized.
    if (glm::length(axis) < 1e-6f) axis = camera->transform().up();  // right behind: any way round
    // If the planet follows the finger exactly, a tile 120 degrees away takes strokes of 50, 50
    // and 20.
    const float degrees = std::min(engine::math::Angle(glm::normalize(toAim), toTile), kStrokeDegrees);
    const Vector3 grab = centre + engine::math::AngleAxis(degrees, glm::normalize(axis)) * toAim;
    Drag(Vector2(camera->WorldToScreenPoint(grab)), Vector2(camera->WorldToScreenPoint(aimed)));
  }
  return AimedTile() == tile;
}

// Each event gets a frame of its own: with 12 moves a drag runs 14 frames, and the last move lands
// exactly on the end point.
void MapAutoplay::Drag(const Vector2& from, const Vector2& to, int moves) {
  auto* input = engine_.Get<engine::Input>();
  if (!input) return;
  input->InjectPointerDown(kFinger, from);
  Step(1);
  for (int i = 1; i <= moves; ++i) {
    input->InjectPointerMove(kFinger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    Step(1);
  }
  input->InjectPointerUp(kFinger, to);
  Step(1);
}

void MapAutoplay::Tap(const engine::ui::Button& button) {
  auto* input = engine_.Get<engine::Input>();
  const auto* rect = button.GetComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!input || !canvas) return;
  // The button's rectangle is in canvas units, while Input is given screen pixels.
  const Vector2 at = canvas->CanvasToScreen(rect->rect()).center();
  input->InjectPointerDown(kFinger, at);
  Step(1);
  input->InjectPointerUp(kFinger, at);
  Step(1);
}

void MapAutoplay::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame(frameTime_);
}

// Tests before each frame and once after the last, so a maxFrames of 0 still tests once.
bool MapAutoplay::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (predicate()) return true;
    engine_.Frame(frameTime_);
  }
  return predicate();
}

}  // namespace game::content
