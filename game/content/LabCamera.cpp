#include "game/content/LabCamera.hpp"

#include "engine/core/Camera.hpp"
#include "engine/math/Math.hpp"

namespace game::content {

namespace {
const engine::Vector3 kCameraAngles(50.0f, 0.0f, 0.0f);
constexpr float kCameraDistance = 30.0f;
constexpr float kCameraSize = 11.0f;
}  // namespace

FollowCamera* BuildLabCamera(engine::Engine& engine) {
  engine::GameObject* object = engine.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kCameraSize;
  camera->backgroundColor = engine::Color(0.55f, 0.8f, 0.96f, 1.0f);
  camera->MakeMain();
  object->transform().SetRotation(engine::math::Euler(kCameraAngles));
  auto* follow = object->AddComponent<FollowCamera>();
  follow->camera = camera;
  follow->offset = -object->transform().forward() * kCameraDistance;
  return follow;
}

}  // namespace game::content
