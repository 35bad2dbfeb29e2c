/*
 * Holds the AVX2 versions of the row functions, working on 8 floats at once. MapRow walks a row
 * with one source and ZipRow a row with two; the functions below them supply the vector operation
 * as a lambda. The operand order inside those lambdas follows the baseline rows, which keeps NaN
 * samples and crossed limits equal in both.
 */
#include "kit/avx2/arith_avx2.h"

#include <immintrin.h>

#include "kit/detail/avx2_tail.h"

namespace kit::avx2 {
namespace {

// op on 8 samples at a time; the last samples of the row go through masked loads and stores.
template <class Op>
void MapRow(const float* src, float* dst, int32_t n, Op op) {
    int32_t i = 0;
    // With n = 19 this loop handles samples 0 to 15 and leaves 3 for the masked step. The
    // unaligned forms are needed because a view can start at any sample.
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(dst + i, op(_mm256_loadu_ps(src + i)));
    if (i < n) {
        // Between 1 and 7 samples remain here. The mask keeps the access inside the row: on a
        // view, the floats beyond its right edge belong to the parent image and must not change.
        const __m256i mask = TailMask(n - i);
        _mm256_maskstore_ps(dst + i, mask, op(_mm256_maskload_ps(src + i, mask)));
    }
}

template <class Op>
void ZipRow(const float* src1, const float* src2, float* dst, int32_t n, Op op) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Both sources are loaded before the store, so dst may be either of them.
        _mm256_storeu_ps(dst + i, op(_mm256_loadu_ps(src1 + i), _mm256_loadu_ps(src2 + i)));
    }
    if (i < n) {
        const __m256i mask = TailMask(n - i);
        _mm256_maskstore_ps(
            dst + i, mask,
            op(_mm256_maskload_ps(src1 + i, mask), _mm256_maskload_ps(src2 + i, mask)));
    }
}

}  // namespace

void AddConstantRow(const float* src, float value, float* dst, int32_t n) {
    const __m256 v = _mm256_set1_ps(value);
    MapRow(src, dst, n, [v](__m256 x) { return _mm256_add_ps(x, v); });
}

void SubtractConstantRow(const float* src, float value, float* dst, int32_t n) {
    const __m256 v = _mm256_set1_ps(value);
    MapRow(src, dst, n, [v](__m256 x) { return _mm256_sub_ps(x, v); });
}

void MultiplyConstantRow(const float* src, float value, float* dst, int32_t n) {
    const __m256 v = _mm256_set1_ps(value);
    MapRow(src, dst, n, [v](__m256 x) { return _mm256_mul_ps(x, v); });
}

void DivideReverseConstantRow(const float* src, float value, float* dst, int32_t n) {
    const __m256 v = _mm256_set1_ps(value);
    // The constant is the dividend, so it comes first.
    MapRow(src, dst, n, [v](__m256 x) { return _mm256_div_ps(v, x); });
}

// min_ps(a, b) is a < b ? a : b, and max_ps(a, b) is a > b ? a : b: a NaN sample stays NaN.
void MinConstantRow(const float* src, float limit, float* dst, int32_t n) {
    const __m256 v = _mm256_set1_ps(limit);
    // The limit must be the first operand: for a NaN the instruction returns the second one, the
    // sample.
    MapRow(src, dst, n, [v](__m256 x) { return _mm256_min_ps(v, x); });
}

void MaxConstantRow(const float* src, float limit, float* dst, int32_t n) {
    const __m256 v = _mm256_set1_ps(limit);
    MapRow(src, dst, n, [v](__m256 x) { return _mm256_max_ps(v, x); });
}

void ThresholdRow(const float* src, float* dst, int32_t n, float lowLimit, float lowValue,
                  float highLimit, float highValue) {
    const __m256 lowL = _mm256_set1_ps(lowLimit), lowV = _mm256_set1_ps(lowValue);
    const __m256 highL = _mm256_set1_ps(highLimit), highV = _mm256_set1_ps(highValue);
    MapRow(src, dst, n, [=](__m256 x) {
        // Ordered comparisons are false for NaN, which therefore passes through both blends.
        const __m256 high = _mm256_blendv_ps(x, highV, _mm256_cmp_ps(x, highL, _CMP_GT_OQ));
        // Blended last, so the low value wins. With a low limit of 0.5 and a high limit of 0.2, a
        // sample of 0.3 meets both tests and gets lowValue.
        return _mm256_blendv_ps(high, lowV, _mm256_cmp_ps(x, lowL, _CMP_LT_OQ));
    });
}

void SqrtRow(const float* src, float* dst, int32_t n) {
    MapRow(src, dst, n, [](__m256 x) { return _mm256_sqrt_ps(x); });
}

void AbsRow(const float* src, float* dst, int32_t n) {
    // All bits but the sign bit, so the mask turns -0 into 0 and leaves the magnitude untouched.
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    MapRow(src, dst, n, [magnitude](__m256 x) { return _mm256_and_ps(x, magnitude); });
}

void AddRow(const float* src1, const float* src2, float* dst, int32_t n) {
    ZipRow(src1, src2, dst, n, [](__m256 a, __m256 b) { return _mm256_add_ps(b, a); });
}

void SubtractRow(const float* src1, const float* src2, float* dst, int32_t n) {
    // ZipRow passes src1 as a and src2 as b, hence b - a.
    ZipRow(src1, src2, dst, n, [](__m256 a, __m256 b) { return _mm256_sub_ps(b, a); });
}

void MultiplyRow(const float* src1, const float* src2, float* dst, int32_t n) {
    ZipRow(src1, src2, dst, n, [](__m256 a, __m256 b) { return _mm256_mul_ps(b, a); });
}

void DivideRow(const float* src1, const float* src2, float* dst, int32_t n) {
    ZipRow(src1, src2, dst, n, [](__m256 a, __m256 b) { return _mm256_div_ps(b, a); });
}

}  // namespace kit::avx2
