#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

using engine::Camera;
using engine::Engine;
using engine::Vector2;
using engine::Vector3;
namespace m = engine::math;

namespace {

Camera* MakeCamera(Engine& world, bool orthographic) {
  auto* object = world.CreateObject("camera");
  object->transform().SetPosition({0, 10, -10});
  object->transform().SetRotation(m::Euler(45, 0, 0));
  auto* camera = object->AddComponent<Camera>();
  camera->orthographic = orthographic;
  return camera;
}

class CameraProjection : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST_P(CameraProjection, ScreenPointsAndRaysAgree) {
  Engine world;
  world.screen().width = 720;
  world.screen().height = 1280;
  Camera* camera = MakeCamera(world, GetParam());
  EXPECT_EQ(Camera::Main(world), camera);

  // The point the camera looks at is in the middle of the screen.
  const Vector3 target(0, 0, 0);
  const Vector3 centre = camera->WorldToScreenPoint(target);
  EXPECT_NEAR(centre.x, 360.0f, 0.01f);
  EXPECT_NEAR(centre.y, 640.0f, 0.01f);
  EXPECT_NEAR(centre.z, glm::length(Vector3(0, 10, -10)), 1e-3f);

  // A world point to the right and up lands right and up on screen, and its ray passes through it.
  const Vector3 point(2, 1, 1);
  const Vector3 screen = camera->WorldToScreenPoint(point);
  EXPECT_GT(screen.x, 360.0f);
  EXPECT_GT(screen.y, 640.0f);
  const engine::Ray ray = camera->ScreenPointToRay(Vector2(screen));
  const Vector3 toPoint = point - ray.origin;
  EXPECT_LT(glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction)), 1e-3f);
  EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(screen), point), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PerspectiveAndOrthographic, CameraProjection, ::testing::Values(false, true));

TEST(Camera, MainFollowsEnabling) {
  Engine world;
  Camera* first = MakeCamera(world, false);
  Camera* second = MakeCamera(world, true);
  EXPECT_EQ(Camera::Main(world), first);
  second->MakeMain();
  EXPECT_EQ(Camera::Main(world), second);
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}
