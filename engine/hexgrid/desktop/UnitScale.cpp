/*
 * Works in place on packed floats: each round regroups four vectors by coordinate, scales them and
 * puts them back in order. The plain loop at the end takes the remainder, or everything without
 * SSE2.
 */
#include "engine/hexgrid/UnitScale.hpp"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine {

void ScaleToLength(Vector3* vectors, size_t count, float length) {
  size_t k = 0;
#if defined(__SSE2__)
  // Four vectors side by side: their twelve floats read as three registers, shuffled into one
  // register each of x, y and z, and back.
  const __m128 one = _mm_set1_ps(1.0f), scale = _mm_set1_ps(length);
  // With count = 10, two rounds take vectors 0 to 7 and the last loop takes 8 and 9.
  for (; k + 4 <= count; k += 4) {
    float* f = &vectors[k].x;
    // Unaligned loads, as the array need not start on a 16-byte boundary. m0 holds x0 y0 z0 x1, m1
    // holds y1 z1 x2 y2, m2 holds z2 x3 y3 z3.
    const __m128 m0 = _mm_loadu_ps(f), m1 = _mm_loadu_ps(f + 4), m2 = _mm_loadu_ps(f + 8);
    const __m128 x2y2z2x3 = _mm_shuffle_ps(m1, m2, _MM_SHUFFLE(1, 0, 3, 2));
    const __m128 y0z0y1z1 = _mm_shuffle_ps(m0, m1, _MM_SHUFFLE(1, 0, 2, 1));
    const __m128 y2z2y3z3 = _mm_shuffle_ps(x2y2z2x3, m2, _MM_SHUFFLE(3, 2, 2, 1));
    __m128 x = _mm_shuffle_ps(m0, x2y2z2x3, _MM_SHUFFLE(3, 0, 3, 0));
    __m128 y = _mm_shuffle_ps(y0z0y1z1, y2z2y3z3, _MM_SHUFFLE(2, 0, 2, 0));
    __m128 z = _mm_shuffle_ps(y0z0y1z1, y2z2y3z3, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 lengthSq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z));
    const __m128 inverse = _mm_div_ps(one, _mm_sqrt_ps(lengthSq));
    // Folding inverse and scale into one factor would round differently and break the bit-for-bit
    // match with the plain loop.
    x = _mm_mul_ps(_mm_mul_ps(x, inverse), scale);
    y = _mm_mul_ps(_mm_mul_ps(y, inverse), scale);
    z = _mm_mul_ps(_mm_mul_ps(z, inverse), scale);
    const __m128 x0y0x1y1 = _mm_unpacklo_ps(x, y), x2y2x3y3 = _mm_unpackhi_ps(x, y);
    const __m128 z0z0x1x1 = _mm_shuffle_ps(z, x0y0x1y1, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128 y1y1z1z1 = _mm_shuffle_ps(x0y0x1y1, z, _MM_SHUFFLE(1, 1, 3, 3));
    const __m128 z2z2x3x3 = _mm_shuffle_ps(z, x2y2x3y3, _MM_SHUFFLE(2, 2, 2, 2));
    const __m128 y3y3z3z3 = _mm_shuffle_ps(x2y2x3y3, z, _MM_SHUFFLE(3, 3, 3, 3));
    _mm_storeu_ps(f, _mm_shuffle_ps(x0y0x1y1, z0z0x1x1, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(f + 4, _mm_shuffle_ps(y1y1z1z1, x2y2x3y3, _MM_SHUFFLE(1, 0, 2, 0)));
    _mm_storeu_ps(f + 8, _mm_shuffle_ps(z2z2x3x3, y3y3z3z3, _MM_SHUFFLE(2, 0, 2, 0)));
  }
#endif
  for (; k < count; ++k) vectors[k] = glm::normalize(vectors[k]) * length;
}

}  // namespace engine
