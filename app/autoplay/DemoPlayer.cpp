/*
 * Plays the engine demo scene: it walks Walker round a closed course without end, and at fixed
 * frame counts taps Button or drags across Planet. For any other scene the maker returns null,
 * which lets Autoplay ask the next one.
 */
#include "app/autoplay/DemoPlayer.hpp"

#include <array>

#include "app/EngineDemo.hpp"
#include "app/autoplay/Steering.hpp"
#include "engine/core/Camera.hpp"
#include "engine/hexgrid/HexGrid.hpp"

namespace app::autoplay {

namespace {

class DemoPlayer : public ScenePlayer {
 public:
  void Play(const SceneView& view, Hands& hands, AutoplayProgress&) override {
    ++frame_;
    const engine::GameObject* walker = view.Find("Walker");
    if (!walker) return;
    // Round the course; a point is reached within half a unit.
    static constexpr std::array<engine::Vector3, 4> kCourse{
        engine::Vector3(-4.0f, 0.0f, -4.0f), engine::Vector3(4.0f, 0.0f, -4.0f), engine::Vector3(4.0f, 0.0f, 2.0f),
        engine::Vector3(-4.0f, 0.0f, 2.0f)};
    // next_ only grows, and the remainder closes the loop: after corner 3, a value of 4 leads back
    // to corner 0.
    const engine::Vector3 target = kCourse[next_ % kCourse.size()];
    if (WalkTowards(view, hands, walker->transform().position(), target, 0.5f)) ++next_;

    if (hands.busy()) return;
    // Taps fall on frames 45, 135, 225 and drags on 120, 360, 600, never on the same one. A turn
    // that finds the hands busy is skipped.
    if (frame_ % 90 == 45) {
      if (auto button = view.ButtonNamed("Button")) hands.Tap(button->centre());
    } else if (frame_ % 240 == 120) {
      if (const engine::GameObject* planet = view.Find("Planet")) {
        if (auto centre = view.ScreenPoint(planet->transform().position())) {
          hands.Drag(*centre, *centre + engine::Vector2(120.0f, 0.0f), 20);
        }
      }
    }
  }

 private:
  long frame_ = 0;
  size_t next_ = 0;
};

}  // namespace

std::unique_ptr<ScenePlayer> MakeDemoPlayer(const SceneView& view) {
  if (view.sceneName() != kEngineDemoScene) return nullptr;
  return std::make_unique<DemoPlayer>();
}

}  // namespace app::autoplay
