#include "engine/hexgrid/UnitScale.hpp"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {

void ScaleToLength(Vector3* vectors, size_t count, float length) {
  size_t k = 0;
#if defined(__SSE2__)
  // Four vectors side by side: x, y and z of each in one register each.
  const __m128 one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(length);
  for (; k + 4 <= count; k += 4) {
    Vector3* v = vectors + k;
    __m128 x = _mm_set_ps(v[3].x, v[2].x, v[1].x, v[0].x);
    __m128 y = _mm_set_ps(v[3].y, v[2].y, v[1].y, v[0].y);
    __m128 z = _mm_set_ps(v[3].z, v[2].z, v[1].z, v[0].z);
    const __m128 lengthSq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
    const __m128 inverse = _mm_div_ps(one, _mm_sqrt_ps(lengthSq));
    x = _mm_mul_ps(_mm_mul_ps(x, inverse), scale);
    y = _mm_mul_ps(_mm_mul_ps(y, inverse), scale);
    z = _mm_mul_ps(_mm_mul_ps(z, inverse), scale);
    alignas(16) float xs[4], ys[4], zs[4];
    _mm_store_ps(xs, x);
    _mm_store_ps(ys, y);
    _mm_store_ps(zs, z);
    for (int i = 0; i < 4; ++i) v[i] = {xs[i], ys[i], zs[i]};
  }
#endif
  for (; k < count; ++k) vectors[k] = glm::normalize(vectors[k]) * length;
}

}  // namespace engine
