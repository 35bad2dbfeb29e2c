/*
 * Transposes a float block tile by tile: within each band of eight rows, full 8 x 8 tiles go
 * through registers, and the columns and rows left over are moved sample by sample. Source sample
 * (y, x) lands at row x, column y of the target, so a tile's target offset swaps its coordinates.
 * Both steps count floats, not bytes.
 */
#include "kit/avx2/transpose_avx2.h"

#include <immintrin.h>

namespace kit::avx2 {
namespace {

// One 8 x 8 block through registers: unpacks, then shuffles, then lane permutes.
void Transpose8x8(const float* src, int64_t srcStride, float* dst, int64_t dstStride) {
    __m256 r[8];
    for (int32_t i = 0; i < 8; ++i)
        r[i] = _mm256_loadu_ps(src + i * srcStride);
    __m256 t[8];
    // With rows a, b, c and so on, t[0] holds a0 b0 a1 b1 in its low lane and a4 b4 a5 b5 in its
    // high one, as unpacking never crosses lanes.
    for (int32_t i = 0; i < 8; i += 2) {
        t[i] = _mm256_unpacklo_ps(r[i], r[i + 1]);
        t[i + 1] = _mm256_unpackhi_ps(r[i], r[i + 1]);
    }
    __m256 s[8];
    // Pairs become fours: s[0] is a0 b0 c0 d0 | a4 b4 c4 d4, and s[4] holds the same columns of
    // rows e to h.
    for (int32_t i = 0; i < 8; i += 4) {
        s[i] = _mm256_shuffle_ps(t[i], t[i + 2], _MM_SHUFFLE(1, 0, 1, 0));
        s[i + 1] = _mm256_shuffle_ps(t[i], t[i + 2], _MM_SHUFFLE(3, 2, 3, 2));
        s[i + 2] = _mm256_shuffle_ps(t[i + 1], t[i + 3], _MM_SHUFFLE(1, 0, 1, 0));
        s[i + 3] = _mm256_shuffle_ps(t[i + 1], t[i + 3], _MM_SHUFFLE(3, 2, 3, 2));
    }
    // Joining the low lanes (0x20) gives column i, the high lanes (0x31) column i + 4.
    for (int32_t i = 0; i < 4; ++i) {
        _mm256_storeu_ps(dst + i * dstStride, _mm256_permute2f128_ps(s[i], s[i + 4], 0x20));
        _mm256_storeu_ps(dst + (i + 4) * dstStride, _mm256_permute2f128_ps(s[i], s[i + 4], 0x31));
    }
}

}  // namespace

void TransposeBlock(const float* src, int64_t srcStride, float* dst, int64_t dstStride,
                    int32_t rows, int32_t cols) {
    int32_t y = 0;
    // For 20 x 10, two bands each take one tile and two loose columns; the last four rows go
    // below.
    for (; y + 8 <= rows; y += 8) {
        int32_t x = 0;
        for (; x + 8 <= cols; x += 8)
            Transpose8x8(src + y * srcStride + x, srcStride, dst + x * dstStride + y, dstStride);
        for (; x < cols; ++x)
            for (int32_t i = 0; i < 8; ++i)
                dst[x * dstStride + y + i] = src[(y + i) * srcStride + x];
    }
    for (; y < rows; ++y)
        for (int32_t x = 0; x < cols; ++x)
            dst[x * dstStride + y] = src[y * srcStride + x];
}

}  // namespace kit::avx2
