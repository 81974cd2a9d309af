// The launch's shake: stepped with a fixed frame time, the view moves off and comes back to rest
// within its time, the camera's own object never moves, and only the "Launch" event starts it.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Engine.hpp"
#include "game/lab/CameraShake.hpp"
#include "tests/support/TestSupport.hpp"

namespace {

TEST(CameraShakeTest, TheLaunchShakesTheViewAndItSettlesWithoutMovingTheCamera) {
  engine::Engine world;
  engine::GameObject* object = world.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  object->transform().SetPosition(engine::Vector3(1.0f, 20.0f, -20.0f));
  auto* shake = object->AddComponent<game::CameraShake>();
  shake->camera = camera;

  shake->OnAnimationEvent("AnimationEvent");  // not the launch
  testing_support::Step(world, 5);
  EXPECT_EQ(camera->viewOffset, engine::Vector3(0.0f));

  shake->OnAnimationEvent("Launch");
  float widest = 0.0f;
  int frames = 0;
  while (shake->IsShaking() && frames < 600) {
    testing_support::Step(world, 1);
    widest = std::max(widest, engine::math::Magnitude(camera->viewOffset));
    EXPECT_LE(engine::math::Magnitude(camera->viewOffset), game::CameraShake::kLaunchStrength * 1.2f);
    ++frames;
  }
  EXPECT_GT(widest, 0.05f) << "a shake one can see";
  EXPECT_NEAR(frames * testing_support::kFrame, game::CameraShake::kLaunchSeconds, 0.05f) << "short";
  testing_support::Step(world, 1);
  EXPECT_EQ(camera->viewOffset, engine::Vector3(0.0f)) << "back at rest";
  EXPECT_EQ(object->transform().position(), engine::Vector3(1.0f, 20.0f, -20.0f));
}

}  // namespace
