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

void ResizeRow(const float* t, const int32_t* i0, const int32_t* i1, const float* w0,
               const float* w1, float* out, int32_t n) {
    int32_t x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m256i j0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i0 + x));
        const __m256i j1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(i1 + x));
        const __m256 a = _mm256_mul_ps(_mm256_loadu_ps(w0 + x), _mm256_i32gather_ps(t, j0, 4));
        const __m256 b = _mm256_mul_ps(_mm256_loadu_ps(w1 + x), _mm256_i32gather_ps(t, j1, 4));
        _mm256_storeu_ps(out + x, _mm256_add_ps(a, b));
    }
    for (; x < n; ++x)
        out[x] = w0[x] * t[i0[x]] + w1[x] * t[i1[x]];
}

}  // namespace kit::avx2
