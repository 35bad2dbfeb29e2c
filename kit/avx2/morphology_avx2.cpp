// AVX2 row kernels of erosion and dilation. _mm256_max_ps(a, b) is a > b ? a : b and
// _mm256_min_ps(a, b) is a < b ? a : b, the baseline's choices, so both paths give the same bits.
#include <immintrin.h>

#include "kit/avx2/morphology_avx2.h"

namespace kit::avx2 {
namespace {

struct MaxOp {
    static __m256 Vector(__m256 a, __m256 b) { return _mm256_max_ps(a, b); }
    static float Scalar(float a, float b) { return a > b ? a : b; }
};

struct MinOp {
    static __m256 Vector(__m256 a, __m256 b) { return _mm256_min_ps(a, b); }
    static float Scalar(float a, float b) { return a < b ? a : b; }
};

// Forward order with every load of a step ahead of its store, so out may be a (the runs below
// read a + span, which no earlier store has reached).
template <class Op>
void Rows(const float* a, const float* b, float* out, int32_t n) {
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256 r0 = Op::Vector(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i));
        const __m256 r1 = Op::Vector(_mm256_loadu_ps(a + i + 8), _mm256_loadu_ps(b + i + 8));
        _mm256_storeu_ps(out + i, r0);
        _mm256_storeu_ps(out + i + 8, r1);
    }
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(out + i, Op::Vector(_mm256_loadu_ps(a + i), _mm256_loadu_ps(b + i)));
    for (; i < n; ++i)
        out[i] = Op::Scalar(a[i], b[i]);
}

template <class Op>
void Runs(float* e, int32_t window, float* out, int32_t n) {
    const int32_t length = n + window - 1;
    int32_t p = 1;
    for (; 2 * p <= window; p *= 2)
        Rows<Op>(e, e + p, e, length - 2 * p + 1);
    Rows<Op>(e, e + window - p, out, n);
}

}  // namespace

void MaxRows(const float* a, const float* b, float* out, int32_t n) {
    Rows<MaxOp>(a, b, out, n);
}

void MinRows(const float* a, const float* b, float* out, int32_t n) {
    Rows<MinOp>(a, b, out, n);
}

void MaxRuns(float* e, int32_t window, float* out, int32_t n) {
    Runs<MaxOp>(e, window, out, n);
}

void MinRuns(float* e, int32_t window, float* out, int32_t n) {
    Runs<MinOp>(e, window, out, n);
}

}  // namespace kit::avx2
