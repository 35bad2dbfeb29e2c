/*
 * Runs up to four independent recursive filters of order N in place, one per double lane.
 * Coefficients and delay values are gathered from the states, the delays stay in registers over
 * all samples, and they are written back at the end, so another call with the same states
 * continues the signal.
 */
#include "kit/avx2/iir_avx2.h"

#include <immintrin.h>

namespace kit::avx2 {

// One lane per vector in double; the same operations in the same order as the baseline lanes,
// with no fused multiply-add, so both paths give the same bits.
template <int32_t N>
void IirLanes(float* const* data, int32_t count, int32_t length, IirState* const* states) {
    const IirState* s[4];
    float* v[4];
    for (int32_t l = 0; l < 4; ++l) {
        // Spare lanes borrow lane 0 to keep the gathers free of branches, so count must be at
        // least 1.
        s[l] = states[l < count ? l : 0];
        v[l] = data[l < count ? l : 0];
    }
    __m256d b[N + 1], a[N + 1], d[N];
    for (int32_t k = 0; k <= N; ++k) {
        b[k] = _mm256_setr_pd(s[0]->b[k], s[1]->b[k], s[2]->b[k], s[3]->b[k]);
        a[k] = _mm256_setr_pd(s[0]->a[k], s[1]->a[k], s[2]->a[k], s[3]->a[k]);
    }
    for (int32_t k = 0; k < N; ++k)
        d[k] = _mm256_setr_pd(s[0]->d[k], s[1]->d[k], s[2]->d[k], s[3]->d[k]);
    alignas(32) double y[4];
    for (int32_t n = 0; n < length; ++n) {
        const __m256d x = _mm256_setr_pd(v[0][n], v[1][n], v[2][n], v[3][n]);
        const __m256d out = _mm256_add_pd(_mm256_mul_pd(b[0], x), d[0]);
        // Ascending order matters: d[k] needs the previous sample's d[k + 1], which the next step
        // overwrites. For N = 1 the loop is skipped and the line after it does the whole update.
        for (int32_t k = 0; k + 1 < N; ++k) {
            d[k] = _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(b[k + 1], x), d[k + 1]),
                                 _mm256_mul_pd(a[k + 1], out));
        }
        d[N - 1] = _mm256_sub_pd(_mm256_mul_pd(b[N], x), _mm256_mul_pd(a[N], out));
        _mm256_store_pd(y, out);
        for (int32_t l = 0; l < count; ++l)
            v[l][n] = static_cast<float>(y[l]);
    }
    alignas(32) double line[N][4];
    for (int32_t k = 0; k < N; ++k)
        _mm256_store_pd(line[k], d[k]);
    for (int32_t l = 0; l < count; ++l)
        for (int32_t k = 0; k < N; ++k)
            states[l]->d[k] = line[k][l];
}

// The template body is visible in this source file alone, so the orders callers use must be
// instantiated here.
template void IirLanes<1>(float* const*, int32_t, int32_t, IirState* const*);
template void IirLanes<2>(float* const*, int32_t, int32_t, IirState* const*);
template void IirLanes<3>(float* const*, int32_t, int32_t, IirState* const*);

}  // namespace kit::avx2
