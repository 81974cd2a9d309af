// The markers at the map screen's rim: they point to the nearest cities and laboratories out of
// sight, coloured by whether the rocket reaches them, and a tap turns the planet there.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.hpp"
#include "tests/game/map/MapFixture.hpp"

namespace game_map_tests {
namespace {

using engine::Vector2;
using testing_support::Step;

class RimMarkersTest : public MapFixture {
 protected:
  std::vector<const game::RimMarkers::Marker*> Shown() const {
    std::vector<const game::RimMarkers::Marker*> shown;
    for (const auto& marker : game->rimMarkers->markers()) {
      if (marker.button && marker.button->gameObject().activeInHierarchy()) shown.push_back(&marker);
    }
    return shown;
  }
  Vector2 ScreenAt(const engine::ui::Button& button) const {
    const auto* rect = button.GetComponent<engine::ui::RectTransform>();
    return rect->canvas()->CanvasToScreen(rect->rect()).center();
  }
  bool OnScreen(int tile) const {
    const engine::Camera* camera = engine::Camera::Main(const_cast<engine::Engine&>(engine));
    const Vector3 at = Grid().ExtrudedPosition(tile);
    const Vector3 seen = camera->WorldToScreenPoint(at);
    const Vector3 centre = game->planet->transform().position();
    const bool front =
        glm::dot(glm::normalize(at - centre), glm::normalize(camera->transform().position() - centre)) > 0.15f;
    return front && seen.x >= 0 && seen.y >= 0 && seen.x <= engine.screen().width && seen.y <= engine.screen().height;
  }
};

TEST_F(RimMarkersTest, PointAtSitesOutOfSightAndATapTurnsThePlanetThere) {
  SavePlayer(3);
  Open();
  EXPECT_TRUE(Shown().empty()) << "no markers before the player aims";
  ASSERT_TRUE(StepUntilState(GlobalMapGame::AimingState));
  Step(engine, 2);
  const auto shown = Shown();
  ASSERT_FALSE(shown.empty());
  ASSERT_LE(shown.size(), static_cast<size_t>(game::RimMarkers::kMarkers));
  const float w = static_cast<float>(engine.screen().width), h = static_cast<float>(engine.screen().height);
  for (const auto* marker : shown) {
    EXPECT_FALSE(OnScreen(marker->tile)) << "tile " << marker->tile;
    const bool reached = glm::distance(Grid().ExtrudedPosition(marker->tile),
                                       Grid().ExtrudedPosition(game->BaseTile())) < game->calculatedDistance;
    EXPECT_EQ(marker->inRange, reached);
    EXPECT_NE(marker->image->color,
              marker->inRange ? engine::Color(0.62f, 0.64f, 0.7f, 1.0f) : engine::Color(0.35f, 0.85f, 0.4f, 1.0f));
    // At the rim: near one edge of the screen, inside it.
    const Vector2 at = ScreenAt(*marker->button);
    const float edge = std::min(std::min(at.x, w - at.x), std::min(at.y, h - at.y));
    EXPECT_GE(edge, 0.0f);
    EXPECT_LT(edge, 0.2f * std::min(w, h));
  }

  // A tap on the first marker turns the planet until its site faces the camera, near the aim.
  const int tile = shown.front()->tile;
  player.Tap(*shown.front()->button);
  Step(engine, static_cast<int>(game::RimMarkers::kTurnSeconds / testing_support::kFrame) + 10);
  EXPECT_TRUE(OnScreen(tile));
  const float between = glm::distance(Grid().ExtrudedPosition(tile), Grid().ExtrudedPosition(player.AimedTile()));
  EXPECT_LT(between, 3.0f) << "the aim is on or beside the site";
  for (const auto* marker : Shown()) EXPECT_NE(marker->tile, tile) << "a site in sight gets no marker";

  // Swiping elsewhere still turns the planet.
  const int aimed = player.AimedTile();
  player.Drag({0.5f * w, 0.45f * h}, {0.2f * w, 0.45f * h});
  Step(engine, 2);
  EXPECT_NE(player.AimedTile(), aimed);
}

}  // namespace
}  // namespace game_map_tests
