#pragma once
// The lab's main camera: orthographic, looking down on the yard at a slant, following the worker.
#include "engine/core/Engine.hpp"
#include "game/data/LabLayout.hpp"
#include "game/lab/FollowCamera.hpp"

namespace game::content {

FollowCamera* BuildLabCamera(engine::Engine& engine, const CameraFraming& framing = CameraFraming());

}  // namespace game::content
