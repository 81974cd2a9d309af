#pragma once
// Small builders the lab's templates share: painted shapes, shared materials by name, particle
// effects and world-sized bubbles.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/fx/Material.hpp"
#include "engine/fx/MeshRenderer.hpp"
#include "engine/fx/ParticleEffect.hpp"
#include "engine/ui/Label.hpp"

namespace game::content {

// One shared material per name: the lab's palette. The colour of the first call wins.
std::shared_ptr<engine::Material> Paint(std::string_view name, const engine::Color& color);

// A painted shape under parent at a local position, scale and Euler rotation (degrees).
engine::GameObject* Shape(engine::Engine& engine, const char* name, engine::MeshShape shape,
                          const std::shared_ptr<engine::Material>& material, engine::Transform* parent,
                          const engine::Vector3& position, const engine::Vector3& scale,
                          const engine::Vector3& euler = engine::Vector3(0.0f));

// A solid box footprint under parent that the worker walks around (its centre and full size in the
// parent's frame).
engine::GameObject* Blocker(engine::Engine& engine, engine::Transform* parent, const engine::Vector3& center,
                            const engine::Vector3& size);

// Invisible walls just outside a yard (centre on the ground, size in x and z) that hold the worker in.
void YardEdge(engine::Engine& engine, const engine::Vector3& centre, const engine::Vector2& size);

// An empty object under parent at a local position.
engine::GameObject* Node(engine::Engine& engine, const char* name, engine::Transform* parent,
                         const engine::Vector3& position = engine::Vector3(0.0f),
                         const engine::Vector3& euler = engine::Vector3(0.0f));

// A puff of particles (bursts only) or a steady stream.
engine::ParticleEffect* Puff(engine::GameObject* host, int count, const engine::Color& start, const engine::Color& end,
                             float speed, float size, float lifetime, float gravity = 0.0f);
engine::ParticleEffect* Stream(engine::GameObject* host, float rate, const engine::Color& start,
                               const engine::Color& end, float speed, float size, float lifetime, float gravity = 0.0f);

// A bubble that floats over its object, sized in the world (closed at scale 0, open at
// kBubbleOpenScale), with a label of fontSize (canvas units) inside that stays readable however far
// the camera stands. Returns the bubble's object; label receives its text.
inline constexpr float kBubbleOpenScale = 0.004f;
engine::GameObject* Bubble(engine::Engine& engine, engine::Transform* parent, const engine::Vector3& position,
                           const engine::Vector2& size, float fontSize, engine::ui::Label*& label);

}  // namespace game::content
