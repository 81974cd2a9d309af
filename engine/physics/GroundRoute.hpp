#pragma once
// A walker's way over the ground around solid colliders: a grid search (cells of `cell` units)
// over the rectangle around both ends, then the corners that can be cut are cut. For bots and tests
// that steer a walker the way a player would, around what stands in the way.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

struct GroundRouteOptions {
  float radius = 0.4f;     // the walker's
  float height = 0.5f;     // of its middle above the ground: the height the solids are met at
  float cell = 0.5f;
  float margin = 12.0f;    // room for a detour beyond the two ends
};

// The points to walk through from `from` to `to` (the last one is `to`, or the free point nearest to
// it when `to` lies in a solid). Empty when there is no way. Allocates; not for every frame.
std::vector<Vector3> FindGroundRoute(const PhysicsWorld& world, const Vector3& from, const Vector3& to,
                                     std::uint32_t layerMask, const GroundRouteOptions& options = {});

}  // namespace engine
