#pragma once
// Markers at the rim of the map's screen that point to the nearest cities and laboratories out of
// sight (round the planet's side or past the screen's edge): green for those within the rocket's
// reach from the base, grey for the rest, each with its distance. Tapping one turns the planet
// until that site faces the camera. They show only while the player aims; swiping the planet
// anywhere else still turns it.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace game {

class GlobalMapGame;

class RimMarkers : public engine::Component {
 public:
  static constexpr int kMarkers = 3;
  static constexpr float kMarkerSize = 150.0f;  // canvas units: a thumb's width on a phone
  static constexpr float kRimInset = 0.6f;      // of a marker, from the screen's edge to its centre
  static constexpr float kDistanceHeight = 56.0f;  // canvas units: the distance's line below the marker
  static constexpr float kTurnSeconds = 0.8f;
  static constexpr int kDotPicture = 15;

  struct Marker {
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Label> distance;
    int tile = -1;
    bool inRange = false;
  };

  // Builds the markers under parent (the map screen) for the map that owns the sites.
  void Construct(GlobalMapGame* map);
  const std::vector<Marker>& markers() const { return markers_; }

 protected:
  void LateUpdate(float deltaTime) override;

 private:
  struct Candidate {
    int tile;
    float angle;  // from the aim, round the planet's centre
  };
  void Place(Marker& marker, int tile);
  void HideAll();

  engine::Ref<GlobalMapGame> map_;
  std::vector<Marker> markers_;
  std::vector<Candidate> candidates_;  // kept between frames
  std::vector<engine::ui::Rect> placed_;  // this frame's markers, kept between frames
};

}  // namespace game
