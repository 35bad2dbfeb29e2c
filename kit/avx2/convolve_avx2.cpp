#include "kit/avx2/convolve_avx2.h"

#include <immintrin.h>

#include "kit/detail/avx2_tail.h"

namespace kit::avx2 {
namespace {

// Row i below top; kept local so that no inline helper of another file is compiled for AVX2 here.
const float* Below(const float* top, int32_t step, int32_t i) {
    return reinterpret_cast<const float*>(reinterpret_cast<const char*>(top) + int64_t{step} * i);
}

// Each group of 8 outputs keeps its sum in a register over all taps; the tail lanes load and
// store only the samples of the row. No fused multiply-add, so both paths give the same bits.
template <class Load>
__m256 Sum(const float* taps, int32_t size, Load load) {
    __m256 acc = _mm256_mul_ps(_mm256_set1_ps(taps[0]), load(0));
    for (int32_t i = 1; i < size; ++i)
        acc = _mm256_add_ps(acc, _mm256_mul_ps(_mm256_set1_ps(taps[i]), load(i)));
    return acc;
}

}  // namespace

void ConvolveRow(const float* src, const float* taps, int32_t size, int32_t width, float* out) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        _mm256_storeu_ps(out + x,
                         Sum(taps, size, [&](int32_t i) { return _mm256_loadu_ps(src + x + i); }));
    }
    if (x < width) {
        const __m256i mask = TailMask(width - x);
        _mm256_maskstore_ps(out + x, mask, Sum(taps, size, [&](int32_t i) {
                                return _mm256_maskload_ps(src + x + i, mask);
                            }));
    }
}

void ConvolveColumns(const float* top, int32_t step, const float* taps, int32_t size, int32_t width,
                     float* out) {
    int32_t x = 0;
    for (; x + 8 <= width; x += 8) {
        _mm256_storeu_ps(out + x, Sum(taps, size, [&](int32_t i) {
                             return _mm256_loadu_ps(Below(top, step, i) + x);
                         }));
    }
    if (x < width) {
        const __m256i mask = TailMask(width - x);
        _mm256_maskstore_ps(out + x, mask, Sum(taps, size, [&](int32_t i) {
                                return _mm256_maskload_ps(Below(top, step, i) + x, mask);
                            }));
    }
}

}  // namespace kit::avx2
