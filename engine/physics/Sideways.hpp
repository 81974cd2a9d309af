#pragma once
// Walkers that stand upright: a vertical circle (a walker seen from above, with its height) kept
// out of solid shapes by moving it sideways only, so that it slides along walls instead of sticking.
#include "engine/physics/Shapes.hpp"

namespace engine {

// The least sideways move (y = 0) that takes a walker of this radius standing at p out of the
// shape; zero when they do not touch. p's height must lie within the shape's height (widened by the
// radius) for them to touch. A walker whose middle is inside a box leaves by the box's nearest side
// face; inside a sphere or capsule, away from its core.
Vector3 SidewaysExit(const WorldShape& shape, const Vector3& p, float radius);

}  // namespace engine
