#include <gtest/gtest.h>

#include <functional>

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

// The camera remembers its view and projection: each change of its pose (also through a parent),
// its settings or the screen must show in the very next projection, within the same frame.
TEST(Camera, AProjectionFollowsEachChangeAtOnce) {
  Engine world;
  world.screen().width = 720;
  world.screen().height = 1280;
  auto* rig = world.CreateObject("rig");
  Camera* camera = MakeCamera(world, false);
  camera->transform().SetParent(&rig->transform(), true);
  const Vector3 point(2, 1, 1);
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the camera moved", [&] { camera->transform().SetLocalPosition({1, 10, -10}); }},
      {"the camera turned", [&] { camera->transform().Rotate({5, 0, 0}); }},
      {"its parent moved", [&] { rig->transform().SetPosition({0, 2, 0}); }},
      {"its parent turned", [&] { rig->transform().SetRotation(m::Euler(0, 10, 0)); }},
      {"its view offset", [&] { camera->viewOffset = {0.5f, 0, 0}; }},
      {"its field of view", [&] { camera->fieldOfView = 40.0f; }},
      {"made orthographic", [&] { camera->orthographic = true; }},
      {"its orthographic size", [&] { camera->orthographicSize = 8.0f; }},
      {"a width kept on narrow screens", [&] { camera->keepWidthBelowAspect = 1.0f; }},
      {"the screen's width", [&] { world.screen().width = 1080; }},
      {"the screen's height", [&] { world.screen().height = 1920; }},
  };
  for (const Change& change : changes) {
    const Vector3 before = camera->WorldToScreenPoint(point);
    change.apply();
    EXPECT_EQ(camera->ViewProjectionMatrix(), camera->ProjectionMatrix() * camera->ViewMatrix()) << change.what;
    EXPECT_NE(camera->WorldToScreenPoint(point), before) << change.what;
    // Depth along the camera's forward axis comes from where it stands now.
    const engine::Transform& t = camera->transform();
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint(point).z, glm::dot(point - t.position(), t.forward())) << change.what;
  }
}
