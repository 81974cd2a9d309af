#pragma once
// Brings many vectors to one length at once: each v becomes glm::normalize(v) * length, to the bit
// (the same square root, division and products, in the same order), four at a time where the
// platform has the instructions for it.
#include <cstddef>

#include "engine/math/Math.hpp"

namespace engine {

void ScaleToLength(Vector3* vectors, size_t count, float length);

}  // namespace engine
