/*
 * Multiplies each sample triple of three planes by a 3x4 matrix, eight pixels per step. The
 * coefficients are spread over registers once, then one lambda serves both the full blocks and the
 * masked rest of the row.
 */
#include "kit/avx2/color_avx2.h"

#include <immintrin.h>

#include "kit/detail/avx2_tail.h"

namespace kit::avx2 {

// Separate multiplies and adds in the baseline's order: ((m0 s0 + m1 s1) + m2 s2) + m3.
void ColorTwist3Row(const float* const src[3], float* const dst[3], int32_t n,
                    const float m[3][4]) {
    __m256 w[3][4];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            w[r][c] = _mm256_set1_ps(m[r][c]);
    }
    auto twist = [&](int32_t i, __m256i mask) {
        // All three planes are read before the first store, so a dst plane may be the same as a
        // src plane.
        const __m256 s0 = _mm256_maskload_ps(src[0] + i, mask);
        const __m256 s1 = _mm256_maskload_ps(src[1] + i, mask);
        const __m256 s2 = _mm256_maskload_ps(src[2] + i, mask);
        __m256 out[3];
        for (int r = 0; r < 3; ++r) {
            const __m256 sum =
                _mm256_add_ps(_mm256_mul_ps(w[r][0], s0), _mm256_mul_ps(w[r][1], s1));
            out[r] = _mm256_add_ps(_mm256_add_ps(sum, _mm256_mul_ps(w[r][2], s2)), w[r][3]);
        }
        for (int r = 0; r < 3; ++r)
            _mm256_maskstore_ps(dst[r] + i, mask, out[r]);
    };
    const __m256i all = _mm256_set1_epi32(-1);
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        twist(i, all);
    // With n = 19, two full blocks leave three lanes to the mask.
    if (i < n) twist(i, TailMask(n - i));
}

}  // namespace kit::avx2
