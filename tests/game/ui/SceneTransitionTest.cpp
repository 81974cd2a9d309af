/*
 * Runs the silhouette wipe frame by frame and compares its size and centre with values worked out
 * independently in the test. The fixture supplies a camera and a target object; each Construct
 * call starts a wipe on that target, and engine.Frame advances it. The second test looks only at
 * which picture Construct chooses, so it steps no frames.
 */
#include <gtest/gtest.h>

#include "UITestFixture.hpp"
#include "engine/ui/Canvas.hpp"

using namespace game;
using engine::GameObject;
using game_ui_tests::UIFixture;

namespace {

class Wipe : public UIFixture {
 protected:
  // The target stands off the camera's axis, so a silhouette simply left in the middle of the
  // screen would fail the centre checks.
  Wipe() {
    GameObject* cameraObject = engine.CreateObject("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->MakeMain();
    cameraObject->transform().SetPosition({0, 0, -10});
    target = engine.CreateObject("Planet");
    target->transform().SetPosition({1, 2, 5});
  }
  // Goes from world to screen pixels to canvas units, using the camera's pose at the moment of the
  // call.
  engine::Vector2 TargetOnCanvas() const {
    const engine::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
    return view->sceneTransition->silhouette->canvas()->ScreenToCanvas({screen.x, screen.y});
  }
  engine::Camera* camera;
  GameObject* target;
};

TEST_F(Wipe, GrowsWithCubicEaseInAndStaysCentredWhileTheCameraMoves) {
  engine.screen().width = 540;  // half the reference: canvas units differ from pixels
  engine.screen().height = 960;
  SceneTransition& wipe = *view->sceneTransition;
  wipe.Construct(target, 2.0f);
  EXPECT_FLOAT_EQ(wipe.silhouetteSize, 20000.0f);
  EXPECT_EQ(wipe.silhouette->rect().width, 0.0f);

  const float dt = 0.1f;
  for (int frame = 1; frame <= 20; ++frame) {
    // The camera moves before the frame runs, so the wipe has to follow the pose of this very
    // frame; using the previous one would put its centre off.
    camera->transform().Translate({0.3f, -0.1f, 0.2f}, engine::Space::World);
    camera->transform().Rotate({0.0f, 1.0f, 0.0f});
    engine.Frame(dt);
    const float t = static_cast<float>(frame) * dt / 2.0f;
    const engine::ui::Rect r = wipe.silhouette->rect();
    // Halfway, at frame 10, t is 0.5 and the width should be 20000 * 0.125 = 2500.
    EXPECT_NEAR(r.width, 20000.0f * t * t * t, 0.5f) << frame;
    EXPECT_FLOAT_EQ(r.width, r.height);
    EXPECT_NEAR(r.center().x, TargetOnCanvas().x, 0.05f) << frame;
    EXPECT_NEAR(r.center().y, TargetOnCanvas().y, 0.05f) << frame;
  }
  EXPECT_FALSE(wipe.IsRunning());
  engine.Frame(dt);
  EXPECT_FLOAT_EQ(wipe.silhouette->rect().width, 20000.0f);  // stays at full size
  EXPECT_FALSE(wipe.silhouetteImage->enabled());             // but is no longer drawn

  wipe.Construct(target, 2.0f);  // the next wipe shows it again
  EXPECT_TRUE(wipe.silhouetteImage->enabled());
}

TEST_F(Wipe, PicksOneOfItsPicturesWithTheSeededRandom) {
  SceneTransition& wipe = *view->sceneTransition;
  wipe.silhouetteImages = {engine::ui::Sprite{20}, engine::ui::Sprite{21}, engine::ui::Sprite{22}};
  bool seen[3] = {false, false, false};
  // With even picks, the chance that 40 draws miss one of three pictures is about 3 * (2/3)^40,
  // well below one in a million.
  for (int i = 0; i < 40; ++i) {
    wipe.Construct(target, 1.0f);
    const int index = wipe.silhouetteImage->sprite.index - 20;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
    seen[index] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

  wipe.silhouetteImages.clear();  // no pictures: keeps the one it has instead of failing
  wipe.Construct(target, 1.0f);
  EXPECT_GE(wipe.silhouetteImage->sprite.index, 20);
}

}  // namespace
