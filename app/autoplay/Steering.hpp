#pragma once
// Walking a character to a point with the on-screen joystick, as a thumb would.
#include "app/autoplay/Hands.hpp"
#include "app/autoplay/SceneView.hpp"

namespace app::autoplay {

// The joystick's axes that walk from one ground point towards another, seen through the main
// camera's heading (right is "Horizontal", away from the camera is "Vertical").
engine::Vector2 AxesTowards(const SceneView& view, const engine::Vector3& from, const engine::Vector3& to);

// A place on the screen for the thumb where no button or other element takes it.
engine::Vector2 ThumbRest(const SceneView& view);

// The joystick's travel in pixels, as the scene's joystick has it.
float ThumbRadius(const SceneView& view);

// Steers towards the target; true (and the thumb still down, idle) once within reach.
bool WalkTowards(const SceneView& view, Hands& hands, const engine::Vector3& from, const engine::Vector3& to,
                 float reach);

}  // namespace app::autoplay
