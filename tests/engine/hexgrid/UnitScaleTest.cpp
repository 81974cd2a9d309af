#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.hpp"
#include "engine/hexgrid/UnitScale.hpp"

namespace {

// The batch gives what normalize-then-multiply gives, to the bit, for lists that fill whole groups
// of four, leave some over, or are shorter than one group.
TEST(ScaleToLength, MatchesNormalizeThenMultiplyToTheBit) {
  engine::Random random(31u);
  for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{7}, size_t{64}, size_t{1001}}) {
    std::vector<engine::Vector3> vectors(count);
    for (auto& v : vectors) v = random.OnUnitSphere() * random.Range(1e-3f, 1e4f);
    std::vector<engine::Vector3> expected = vectors;
    for (auto& v : expected) v = glm::normalize(v) * 0.5f;
    engine::ScaleToLength(vectors.data(), vectors.size(), 0.5f);
    for (size_t k = 0; k < count; ++k) ASSERT_EQ(vectors[k], expected[k]) << count << " vectors, number " << k;
  }
}

}  // namespace
