#pragma once
// The models and effects of the map scene, built from low-poly shapes: cities (a few kinds of
// building cluster), laboratories, the launch pad with its rocket, the projectile, the impact and
// the fog that covers what the rocket cannot reach. Sizes are in world units on a planet of radius
// 150, where neighbouring tiles lie about 14 apart.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleEffect.hpp"

namespace game::content {

// Template names.
inline const char* const kCityTemplates[] = {"City Towers", "City Houses", "City Domes"};
inline const char* const kLaboratoryTemplates[] = {"Laboratory Dish", "Laboratory Tanks"};
inline const char* const kProjectileTemplate = "Projectile";

// Texture names.
inline const char* const kFogTexture = "RangeFog";
inline const char* const kLaboratoryLookTexture = "LaboratoryLook";

// The fog's edge: where the texture turns from fog to clear, and the planet radius its shell is
// measured against.
inline constexpr float kFogEdge = 0.5f;
inline constexpr float kFogReferenceRadius = 152.0f;

// Registers the templates above and the scene's textures (in the engine's TextureLibrary).
void RegisterWorldModels(engine::Engine& engine);

// The launch pad, the rocket standing on it (its nose along the pad's forward axis) with its
// exhaust and the camera rig that follows it.
struct LaunchPad {
  engine::GameObject* pad = nullptr;
  engine::GameObject* rocket = nullptr;
  engine::ParticleEffect* flame = nullptr;
  engine::GameObject* cameraRig = nullptr;
};
LaunchPad BuildLaunchPad(engine::Engine& engine);

// The burst where the rocket lands.
engine::ParticleEffect* BuildImpactEffect(engine::Engine& engine);

// The fog shell round the planet: a sphere whose texture coordinate v follows the straight-line
// distance from its pole (v = edge - distanceFactor x distance), so that sliding its texture by
// reach x distanceFactor puts the fog's edge at the rocket's reach.
engine::GameObject* BuildRangeFog(engine::Engine& engine, engine::Transform* planet, float worldRadius,
                                  float fogDistanceFactor);

// A shell of small stars far round the planet, one mesh.
engine::GameObject* BuildStarfield(engine::Engine& engine, float radius, int count);

}  // namespace game::content
