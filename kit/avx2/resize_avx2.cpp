// AVX2 row kernels of the linear resize: the baseline's multiplications and additions in the
// same order (no fused multiply-add), so both paths give the same bits.
#include <immintrin.h>

#include "kit/avx2/resize_avx2.h"

namespace kit::avx2 {

void ResizeColumns(const float* a, const float* b, float w0, float w1, float* out, int32_t n) {
    const __m256 v0 = _mm256_set1_ps(w0);
    const __m256 v1 = _mm256_set1_ps(w1);
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256 m = _mm256_add_ps(_mm256_mul_ps(v0, _mm256_loadu_ps(a + x)),
                                       _mm256_mul_ps(v1, _mm256_loadu_ps(b + x)));
        _mm256_storeu_ps(out + x, m);
    }
    for (; x < n; ++x)
        out[x] = w0 * a[x] + w1 * b[x];
}

namespace {

// t[index] for eight indices within base .. base + 15, from two loads and two permutations.
__m256 Pick16(const float* t, int32_t base, __m256i index) {
    const __m256i offset = _mm256_sub_epi32(index, _mm256_set1_epi32(base));
    const __m256 low = _mm256_permutevar8x32_ps(_mm256_loadu_ps(t + base), offset);
    const __m256 high = _mm256_permutevar8x32_ps(_mm256_loadu_ps(t + base + 8), offset);
    const __m256i upper = _mm256_cmpgt_epi32(offset, _mm256_set1_epi32(7));
    return _mm256_blendv_ps(low, high, _mm256_castsi256_ps(upper));
}

}  // namespace

// Eight neighbouring columns mostly read from a short run of t (always when enlarging, and
// halving reads 16 samples): permutations of two loads serve them, gathers the wider runs.
void ResizeRow(const float* t, const int32_t* i0, const int32_t* i1, const float* w0,
               const float* w1, float* out, int32_t n) {
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i j0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i0 + x));
        const __m256i j1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i1 + x));
        const int32_t base = i0[x];
        __m256 p0;
        __m256 p1;
        if (i1[x + 7] - base < 16) {
            p0 = Pick16(t, base, j0);
            p1 = Pick16(t, base, j1);
        } else {
            p0 = _mm256_i32gather_ps(t, j0, 4);
            p1 = _mm256_i32gather_ps(t, j1, 4);
        }
        const __m256 a = _mm256_mul_ps(_mm256_loadu_ps(w0 + x), p0);
        const __m256 b = _mm256_mul_ps(_mm256_loadu_ps(w1 + x), p1);
        _mm256_storeu_ps(out + x, _mm256_add_ps(a, b));
    }
    for (; x < n; ++x)
        out[x] = w0[x] * t[i0[x]] + w1[x] * t[i1[x]];
}

}  // namespace kit::avx2
