// AVX2 row kernels of the Gaussian filter: eight columns per vector, the same additions and
// multiplications in the same order as the baseline (no fused multiply-add), so both paths give
// the same bits.
#include <immintrin.h>

#include "kit/avx2/gauss_avx2.h"

namespace kit::avx2 {

// Columns are independent of each other, and the three loops split the range by width alone: from
// 0 to 45 they take one step of 32, one of 8 and five single columns.
void GaussColumns(const float* const* rows, const float* taps, int32_t radius, int32_t begin,
                  int32_t end, float* out) {
    // rows must hold 2 * radius + 1 pointers with the centre row in the middle. A radius of 0
    // leaves just the product with taps[0].
    const float* centre = rows[radius];
    const __m256 t0 = _mm256_set1_ps(taps[0]);
    int32_t x = begin;
    // Four vectors at a time keep four independent sums in flight.
    for (; x + 32 <= end; x += 32) {
        __m256 a0 = _mm256_mul_ps(t0, _mm256_loadu_ps(centre + x));
        __m256 a1 = _mm256_mul_ps(t0, _mm256_loadu_ps(centre + x + 8));
        __m256 a2 = _mm256_mul_ps(t0, _mm256_loadu_ps(centre + x + 16));
        __m256 a3 = _mm256_mul_ps(t0, _mm256_loadu_ps(centre + x + 24));
        // Works outward from the centre. With radius 2, rows 1 and 3 share taps[1], then rows 0
        // and 4 share taps[2]. Adding each pair before multiplying saves a multiplication;
        // changing either order would change the rounding.
        for (int32_t i = 1; i <= radius; ++i) {
            const float* up = rows[radius - i] + x;
            const float* dn = rows[radius + i] + x;
            const __m256 t = _mm256_set1_ps(taps[i]);
            a0 = _mm256_add_ps(
                a0, _mm256_mul_ps(t, _mm256_add_ps(_mm256_loadu_ps(up), _mm256_loadu_ps(dn))));
            a1 = _mm256_add_ps(a1, _mm256_mul_ps(t, _mm256_add_ps(_mm256_loadu_ps(up + 8),
                                                                  _mm256_loadu_ps(dn + 8))));
            a2 = _mm256_add_ps(a2, _mm256_mul_ps(t, _mm256_add_ps(_mm256_loadu_ps(up + 16),
                                                                  _mm256_loadu_ps(dn + 16))));
            a3 = _mm256_add_ps(a3, _mm256_mul_ps(t, _mm256_add_ps(_mm256_loadu_ps(up + 24),
                                                                  _mm256_loadu_ps(dn + 24))));
        }
        _mm256_storeu_ps(out + x, a0);
        _mm256_storeu_ps(out + x + 8, a1);
        _mm256_storeu_ps(out + x + 16, a2);
        _mm256_storeu_ps(out + x + 24, a3);
    }
    // Runs at most three times, since fewer than 32 columns are left.
    for (; x + 8 <= end; x += 8) {
        __m256 a = _mm256_mul_ps(t0, _mm256_loadu_ps(centre + x));
        for (int32_t i = 1; i <= radius; ++i) {
            const __m256 sum = _mm256_add_ps(_mm256_loadu_ps(rows[radius - i] + x),
                                             _mm256_loadu_ps(rows[radius + i] + x));
            a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_set1_ps(taps[i]), sum));
        }
        _mm256_storeu_ps(out + x, a);
    }
    // The last columns, at most seven, are done singly with the same grouping as the vectors, so a
    // column's value doesn't depend on which loop handles it, and nothing at or past end is read
    // or written.
    for (; x < end; ++x) {
        float a = taps[0] * centre[x];
        for (int32_t i = 1; i <= radius; ++i)
            a = a + taps[i] * (rows[radius - i][x] + rows[radius + i][x]);
        out[x] = a;
    }
}

// Here the neighbours lie in the same row, so for a radius above 0 out must not overlap v: a
// stored result would be read again as a left neighbour by later steps.
void GaussRow(const float* v, const float* taps, int32_t radius, int32_t width, float* out) {
    const __m256 t0 = _mm256_set1_ps(taps[0]);
    int32_t x = 0;
    for (; x + 16 <= width; x += 16) {
        __m256 a0 = _mm256_mul_ps(t0, _mm256_loadu_ps(v + x));
        __m256 a1 = _mm256_mul_ps(t0, _mm256_loadu_ps(v + x + 8));
        for (int32_t i = 1; i <= radius; ++i) {
            const __m256 t = _mm256_set1_ps(taps[i]);
            // The windows slide by single floats, hence the unaligned loads. At x = 0 and i = 3,
            // the left one starts at v[-3], inside the margin the caller must provide.
            const __m256 s0 = _mm256_add_ps(_mm256_loadu_ps(v + x - i), _mm256_loadu_ps(v + x + i));
            const __m256 s1 =
                _mm256_add_ps(_mm256_loadu_ps(v + x + 8 - i), _mm256_loadu_ps(v + x + 8 + i));
            a0 = _mm256_add_ps(a0, _mm256_mul_ps(t, s0));
            a1 = _mm256_add_ps(a1, _mm256_mul_ps(t, s1));
        }
        _mm256_storeu_ps(out + x, a0);
        _mm256_storeu_ps(out + x + 8, a1);
    }
    // Runs at most once, since fewer than 16 samples are left.
    for (; x + 8 <= width; x += 8) {
        __m256 a = _mm256_mul_ps(t0, _mm256_loadu_ps(v + x));
        for (int32_t i = 1; i <= radius; ++i) {
            const __m256 s = _mm256_add_ps(_mm256_loadu_ps(v + x - i), _mm256_loadu_ps(v + x + i));
            a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_set1_ps(taps[i]), s));
        }
        _mm256_storeu_ps(out + x, a);
    }
    // The right neighbours still reach up to radius samples past the current one, so the margin on
    // the right is needed here too.
    for (; x < width; ++x) {
        float a = taps[0] * v[x];
        for (int32_t i = 1; i <= radius; ++i)
            a = a + taps[i] * (v[x - i] + v[x + i]);
        out[x] = a;
    }
}

}  // namespace kit::avx2
