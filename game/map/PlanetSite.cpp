/*
 * Shows a site's stats bubble and hides it when the site is on the far side of the planet.
 * ConstructBubble starts it at scale zero, SetActiveBubble grows or shrinks it, and LateUpdate
 * switches the canvases separately from that scale.
 */
#include "game/map/PlanetSite.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"

namespace game {

void PlanetSite::ConstructBubble(std::shared_ptr<CityStatsViewData> viewData) {
  statsViewData = std::move(viewData);
  if (!widget) return;
  widget->Construct(statsViewData);
  widget->transform().SetLocalScale(engine::Vector3(0.0f));
}

void PlanetSite::SetActiveBubble(bool value) {
  if (!widget) return;
  // A tween still running the other way would fight the new one over the scale.
  bubbleTween_.Kill();
  bubbleTween_ =
      engine::TweenManager::Of(engine()).ScaleTo(widget->transform(), value ? kBubbleScale : 0.0f, kBubbleSeconds);
}

void PlanetSite::TurnBubbleUp(const engine::Vector3& up) {
  if (!widget) return;
  engine::Transform& bubble = widget->transform();
  bubble.SetRotation(engine::math::FromToRotation(bubble.up(), up) * bubble.rotation());
}

bool PlanetSite::FacesCamera() const {
  const engine::Camera* camera = engine::Camera::Main(engine());
  if (!camera) return true;
  // Positive while the camera is above the plane through the site at right angles to its up axis.
  return glm::dot(transform().up(), camera->transform().position() - transform().position()) > 0.0f;
}

void PlanetSite::LateUpdate(float) {
  // The bubbles are drawn over the world: without this they would show through the planet.
  const bool facing = FacesCamera();
  gameObject().GetComponentsInChildren(canvases_, true);
  for (engine::ui::Canvas* canvas : canvases_) {
    // Touches a canvas only when its state really changes.
    if (canvas->enabled() != facing) canvas->SetEnabled(facing);
  }
}

}  // namespace game
