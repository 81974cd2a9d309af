#pragma once
// What cities and laboratories share: the stats bubble that floats over them and pops in and out,
// and the world canvases over them that hide while the site is on the planet's far side.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/CityStatsWidget.hpp"

namespace game {

class PlanetSite : public engine::Component {
 public:
  // The bubble's scale when shown, and how long it takes to pop in or out.
  static constexpr float kBubbleScale = 0.04f;
  static constexpr float kBubbleSeconds = 0.25f;

  engine::Ref<CityStatsWidget> widget;
  std::shared_ptr<CityStatsViewData> statsViewData;

  // Animates the bubble's scale to kBubbleScale (true) or to zero (false).
  void SetActiveBubble(bool value);
  // Turns the bubble so that its up direction is `up` (the camera's).
  void TurnBubbleUp(const engine::Vector3& up);
  // Whether the site's side of the planet faces the main camera.
  bool FacesCamera() const;

 protected:
  // Keeps the record, binds the bubble to it and shrinks the bubble to nothing.
  void ConstructBubble(std::shared_ptr<CityStatsViewData> viewData);
  void LateUpdate(float deltaTime) override;

 private:
  engine::TweenHandle bubbleTween_;
  std::vector<engine::ui::Canvas*> canvases_;  // kept between frames: asked for anew each frame
};

}  // namespace game
