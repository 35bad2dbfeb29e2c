#include "kit/avx2/statistics_avx2.h"

#include <immintrin.h>

#include "kit/detail/avx2_tail.h"

namespace kit::avx2 {
namespace {

// The baseline's order, lane by lane: a NaN sample loses, a NaN minimum takes the sample, and of
// two equal samples the minimum takes the bits of both ORed (-0 below +0), the maximum ANDed.
__m256 Lesser(__m256 m, __m256 x) {
    const __m256 take =
        _mm256_or_ps(_mm256_cmp_ps(x, m, _CMP_LT_OQ), _mm256_cmp_ps(m, m, _CMP_UNORD_Q));
    const __m256 equal = _mm256_cmp_ps(x, m, _CMP_EQ_OQ);
    return _mm256_or_ps(_mm256_blendv_ps(m, x, take), _mm256_and_ps(equal, x));
}

__m256 Greater(__m256 m, __m256 x) {
    const __m256 take =
        _mm256_or_ps(_mm256_cmp_ps(x, m, _CMP_GT_OQ), _mm256_cmp_ps(m, m, _CMP_UNORD_Q));
    const __m256 equal = _mm256_cmp_ps(x, m, _CMP_EQ_OQ);
    const __m256 r = _mm256_blendv_ps(m, x, take);
    return _mm256_blendv_ps(r, _mm256_and_ps(r, x), equal);
}

// The order is total, so the lanes may be folded in any order.
template <class Combine>
float Fold(const float* src, int32_t n, Combine combine) {
    const __m256 nan = _mm256_set1_ps(__builtin_nanf(""));
    __m256 m = nan;
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        m = combine(m, _mm256_loadu_ps(src + i));
    if (i < n) {
        const __m256i mask = TailMask(n - i);
        const __m256 x =
            _mm256_blendv_ps(nan, _mm256_maskload_ps(src + i, mask), _mm256_castsi256_ps(mask));
        m = combine(m, x);
    }
    m = combine(m, _mm256_permute2f128_ps(m, m, 1));
    m = combine(m, _mm256_permute_ps(m, 0x4E));
    m = combine(m, _mm256_permute_ps(m, 0xB1));
    return _mm256_cvtss_f32(m);
}

}  // namespace

float MinRow(const float* src, int32_t n) {
    return Fold(src, n, Lesser);
}
float MaxRow(const float* src, int32_t n) {
    return Fold(src, n, Greater);
}

}  // namespace kit::avx2
