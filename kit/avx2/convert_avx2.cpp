/*
 * Converts rows between integer samples and floats, and between interleaved three-channel pixels
 * and separate planes. The public overloads pick the sample type and pass to one row template,
 * which runs a fixed-size block kernel over the row. What is left goes through zero-filled stack
 * buffers of a full block, so the kernels need no length of their own and never reach past the
 * row. No state is kept between calls, and a row of length zero writes nothing.
 */
#include "kit/avx2/convert_avx2.h"

#include <immintrin.h>

#include <cstring>

#include "kit/detail/avx2_tail.h"

namespace kit::avx2 {
namespace {

// 8 samples widened to floats.
template <class T>
__m256 WidenBlock(const T* src) {
    if constexpr (sizeof(T) == 1) {
        // This load takes 8 bytes, not 16, so a block of bytes ends exactly at its eighth sample.
        const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src));
        return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(v));
    } else {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(v));
    }
}

// Every 8-bit and 16-bit integer has an exact float value, so widening needs no rounding mode.
template <class T>
void WidenRow(const T* src, float* dst, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8)
        _mm256_storeu_ps(dst + i, WidenBlock(src + i));
    if (i < n) {
        // AVX2 has no masked load for 8-bit or 16-bit elements, so the last samples are copied out
        // first; the float side can use a masked store directly.
        T tail[8] = {};
        std::memcpy(tail, src + i, sizeof(T) * static_cast<size_t>(n - i));
        _mm256_maskstore_ps(dst + i, TailMask(n - i), WidenBlock(tail));
    }
}

// 8 floats limited to 0..limit (NaN gives 0: max_ps returns its second operand then), then
// rounded; the processor's default rounding takes halves to even.
template <bool kNearest>
__m256i RoundBlock(const float* src, __m256 limit) {
    // The limits must come before the conversion: a float too large for int32 converts to the most
    // negative integer, so 1e10 would end up as 0 after the unsigned packing instead of 255 or
    // 65535.
    const __m256 c = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(src), _mm256_setzero_ps()), limit);
    // 2.5 gives 2 and 3.5 gives 4 when rounding to nearest; truncation gives 2 and 3.
    return kNearest ? _mm256_cvtps_epi32(c) : _mm256_cvttps_epi32(c);
}

// 16 floats to 16 samples.
template <class T, bool kNearest>
void NarrowBlock(const float* src, T* dst) {
    const __m256 limit = _mm256_set1_ps(sizeof(T) == 1 ? 255.0f : 65535.0f);
    const __m256i a = RoundBlock<kNearest>(src, limit), b = RoundBlock<kNearest>(src + 8, limit);
    // packus works within 128-bit lanes; the permute puts the 16 words back in order.
    const __m256i words = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8);
    if constexpr (sizeof(T) == 1) {
        // This pack reads its words as signed, which is harmless because they are at most 255
        // here. Packing two 128-bit halves keeps the order, so no second permute is needed.
        const __m128i bytes =
            _mm_packus_epi16(_mm256_castsi256_si128(words), _mm256_extracti128_si256(words, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), bytes);
    } else {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), words);
    }
}

template <class T, bool kNearest>
void NarrowRow(const float* src, T* dst, int32_t n) {
    int32_t i = 0;
    for (; i + 16 <= n; i += 16)
        NarrowBlock<T, kNearest>(src + i, dst + i);
    if (i < n) {
        float tail[16] = {};
        // Left unset because the block kernel fills all 16 elements; the copy below takes just the
        // first n - i.
        T out[16];
        std::memcpy(tail, src + i, sizeof(float) * static_cast<size_t>(n - i));
        NarrowBlock<T, kNearest>(tail, out);
        std::memcpy(dst + i, out, sizeof(T) * static_cast<size_t>(n - i));
    }
}

// Turns the run-time mode into a template argument once per row, keeping the choice out of the
// loops. A mode other than Nearest truncates.
template <class T>
void NarrowRow(const float* src, T* dst, int32_t n, RoundMode round) {
    if (round == RoundMode::Nearest) {
        NarrowRow<T, true>(src, dst, n);
    } else {
        NarrowRow<T, false>(src, dst, n);
    }
}

// Channel split and merge by byte shuffles. 48 interleaved bytes (three 16-byte registers) hold
// 16 / sampleBytes pixels, whose samples of one channel fill 16 bytes. A block is two such groups,
// one per 128-bit lane.
struct ShuffleTables {
    // split[c][k]: the bytes of channel c found in register k; merge[k][c]: the bytes of
    // register k taken from channel c. 0x80 selects none.
    uint8_t split[3][3][16];
    uint8_t merge[3][3][16];
};

constexpr ShuffleTables MakeShuffleTables(int sampleBytes) {
    ShuffleTables t{};
    for (int k = 0; k < 3; ++k) {
        for (int c = 0; c < 3; ++c) {
            for (int q = 0; q < 16; ++q) {
                // Position in the interleaved group of byte q of plane c. With 2-byte samples, c =
                // 1 and q = 5: sample 2 of the plane, second byte, so (3 * 2 + 1) * 2 + 1 = 15,
                // which is byte 15 of register 0.
                const int source = (3 * (q / sampleBytes) + c) * sampleBytes + q % sampleBytes;
                t.split[c][k][q] = source / 16 == k ? source % 16 : 0x80;
                // The reverse direction: the sample that output byte q of register k belongs to.
                // With 2-byte samples, k = 1 and q = 3, it is element 9; 9 % 3 = 0 selects channel
                // 0, and the byte is 3 * 2 + 1 = 7 of that plane.
                const int element = (16 * k + q) / sampleBytes;
                t.merge[k][c][q] =
                    element % 3 == c ? (element / 3) * sampleBytes + q % sampleBytes : 0x80;
            }
        }
    }
    return t;
}

// Built at compile time, one set for each sample type, and dependent on its size alone.
template <class T>
constexpr ShuffleTables kShuffles = MakeShuffleTables(sizeof(T));

// The 256-bit byte shuffle looks up each 128-bit lane separately with indices 0 to 15, so both
// lanes need their own copy of the table.
inline __m256i BothLanes(const uint8_t* table) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

// 96 interleaved bytes to 32 bytes of each plane.
template <class T>
void SplitBlock(const uint8_t* src, uint8_t* const dst[3]) {
    __m256i x[3];
    for (int k = 0; k < 3; ++k) {
        // The low lane takes bytes 0 to 47 and the high lane bytes 48 to 95. Each lane then holds
        // a complete group, and the shuffled result is in plane order without moving bytes across
        // lanes.
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 16 * k));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 48 + 16 * k));
        x[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    }
    for (int c = 0; c < 3; ++c) {
        const auto& m = kShuffles<T>.split[c];
        // An index of 0x80 yields a zero byte, and each output byte is selected from exactly one
        // of the three registers, so OR joins the parts.
        const __m256i v =
            _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(x[0], BothLanes(m[0])),
                                            _mm256_shuffle_epi8(x[1], BothLanes(m[1]))),
                            _mm256_shuffle_epi8(x[2], BothLanes(m[2])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst[c]), v);
    }
}

// 32 bytes of each plane to 96 interleaved bytes.
template <class T>
void MergeBlock(const uint8_t* const src[3], uint8_t* dst) {
    __m256i y[3];
    for (int c = 0; c < 3; ++c)
        y[c] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src[c]));
    for (int k = 0; k < 3; ++k) {
        const auto& m = kShuffles<T>.merge[k];
        const __m256i v =
            _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(y[0], BothLanes(m[0])),
                                            _mm256_shuffle_epi8(y[1], BothLanes(m[1]))),
                            _mm256_shuffle_epi8(y[2], BothLanes(m[2])));
        // Each register k carries piece k of both groups: the low lane belongs to the first 48
        // bytes, the high lane to the second 48.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 16 * k), _mm256_castsi256_si128(v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 48 + 16 * k),
                         _mm256_extracti128_si256(v, 1));
    }
}

constexpr int32_t kBlockBytes = 32;  // per plane

template <class T>
void SplitPlanes(const T* src, T* const dst[3], int32_t n) {
    // 32, 16 or 8 pixels per block for samples of 1, 2 or 4 bytes.
    constexpr int32_t kPixels = kBlockBytes / sizeof(T);
    const uint8_t* in = reinterpret_cast<const uint8_t*>(src);
    int32_t i = 0;
    for (; i + kPixels <= n; i += kPixels) {
        uint8_t* const out[3] = {reinterpret_cast<uint8_t*>(dst[0] + i),
                                 reinterpret_cast<uint8_t*>(dst[1] + i),
                                 reinterpret_cast<uint8_t*>(dst[2] + i)};
        SplitBlock<T>(in + 3 * sizeof(T) * i, out);
    }
    if (i < n) {
        const size_t rest = sizeof(T) * static_cast<size_t>(n - i);
        // A block always reads 96 bytes, so the remaining pixels are padded to that size. For
        // 16-bit samples and n = 21, one block covers 16 pixels; the other 5 are 30 interleaved
        // bytes, 10 for each plane.
        uint8_t tail[3 * kBlockBytes] = {};
        uint8_t planes[3][kBlockBytes];
        uint8_t* const out[3] = {planes[0], planes[1], planes[2]};
        std::memcpy(tail, in + 3 * sizeof(T) * i, 3 * rest);
        SplitBlock<T>(tail, out);
        for (int c = 0; c < 3; ++c)
            std::memcpy(dst[c] + i, planes[c], rest);
    }
}

template <class T>
void MergePlanes(const T* const src[3], T* dst, int32_t n) {
    constexpr int32_t kPixels = kBlockBytes / sizeof(T);
    uint8_t* out = reinterpret_cast<uint8_t*>(dst);
    int32_t i = 0;
    for (; i + kPixels <= n; i += kPixels) {
        const uint8_t* const in[3] = {reinterpret_cast<const uint8_t*>(src[0] + i),
                                      reinterpret_cast<const uint8_t*>(src[1] + i),
                                      reinterpret_cast<const uint8_t*>(src[2] + i)};
        MergeBlock<T>(in, out + 3 * sizeof(T) * i);
    }
    if (i < n) {
        const size_t rest = sizeof(T) * static_cast<size_t>(n - i);
        // Zeroed because the kernel reads all 32 bytes of each plane; the merged padding stays
        // behind in tail, as 3 * rest bytes are copied out.
        uint8_t planes[3][kBlockBytes] = {};
        uint8_t tail[3 * kBlockBytes];
        for (int c = 0; c < 3; ++c)
            std::memcpy(planes[c], src[c] + i, rest);
        const uint8_t* const in[3] = {planes[0], planes[1], planes[2]};
        MergeBlock<T>(in, tail);
        std::memcpy(out + 3 * sizeof(T) * i, tail, 3 * rest);
    }
}

}  // namespace

void ToFloatRow(const uint8_t* src, float* dst, int32_t n) {
    WidenRow(src, dst, n);
}
void ToFloatRow(const uint16_t* src, float* dst, int32_t n) {
    WidenRow(src, dst, n);
}

void FromFloatRow(const float* src, uint8_t* dst, int32_t n, RoundMode round) {
    NarrowRow(src, dst, n, round);
}

void FromFloatRow(const float* src, uint16_t* dst, int32_t n, RoundMode round) {
    NarrowRow(src, dst, n, round);
}

void SplitRow(const uint8_t* src, uint8_t* const dst[3], int32_t n) {
    SplitPlanes(src, dst, n);
}
void SplitRow(const uint16_t* src, uint16_t* const dst[3], int32_t n) {
    SplitPlanes(src, dst, n);
}
// Floats move as raw bytes with no arithmetic, so NaN bits and the sign of zero come through
// unchanged.
void SplitRow(const float* src, float* const dst[3], int32_t n) {
    SplitPlanes(src, dst, n);
}
void MergeRow(const uint8_t* const src[3], uint8_t* dst, int32_t n) {
    MergePlanes(src, dst, n);
}
void MergeRow(const uint16_t* const src[3], uint16_t* dst, int32_t n) {
    MergePlanes(src, dst, n);
}
void MergeRow(const float* const src[3], float* dst, int32_t n) {
    MergePlanes(src, dst, n);
}

}  // namespace kit::avx2
