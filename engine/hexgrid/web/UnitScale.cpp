/*
 * Normalises and scales the vectors one by one, in place, without intrinsics.
 */
#include "engine/hexgrid/UnitScale.hpp"

namespace engine {

void ScaleToLength(Vector3* vectors, size_t count, float length) {
  for (size_t k = 0; k < count; ++k) vectors[k] = glm::normalize(vectors[k]) * length;
}

}  // namespace engine
