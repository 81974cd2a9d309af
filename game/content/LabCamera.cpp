#include "game/content/LabCamera.hpp"

#include "engine/core/Camera.hpp"
#include "engine/math/Math.hpp"

namespace game::content {

FollowCamera* BuildLabCamera(engine::Engine& engine, const CameraFraming& framing) {
  engine::GameObject* object = engine.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = framing.size;
  camera->keepWidthBelowAspect = CameraFraming::kWidestAspect;
  camera->backgroundColor = engine::Color(0.55f, 0.8f, 0.96f, 1.0f);
  camera->MakeMain();
  object->transform().SetRotation(engine::math::Euler(framing.pitch, 0.0f, 0.0f));
  auto* follow = object->AddComponent<FollowCamera>();
  follow->camera = camera;
  // The camera looks at a point above the worker, so that he stands below the middle of the screen.
  const float below = (0.5f - framing.workerHeight) * 2.0f * framing.size;
  follow->offset = -object->transform().forward() * framing.distance + object->transform().up() * below;
  return follow;
}

}  // namespace game::content
