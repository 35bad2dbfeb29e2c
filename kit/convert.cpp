/*
 * Converts planes between integer and float samples, copies float planes, and splits or merges
 * interleaved three-channel images. The public overloads only fix the sample type; templates
 * behind them check the planes, pick a baseline or AVX2 row kernel once per call, and run it on
 * every row. Copy goes its own way, moving bytes without a kernel. Values are never rescaled: 255
 * becomes 255.0f, not 1.0f.
 */
#include "kit/convert.h"

#include <cstring>
#include <limits>

#include "kit/avx2/convert_avx2.h"
#include "kit/detail/check.h"
#include "kit/detail/path.h"
#include "kit/detail/rows.h"

namespace kit {
namespace baseline {

// Used for 8-bit and 16-bit samples, all of which a float holds exactly, so nothing is rounded
// here.
template <class T>
void ToFloatRow(const T* src, float* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = static_cast<float>(detail::LoadSample(src + i));
}

// Adding and removing 2^23 rounds a float in [0, 2^23) to the nearest integer, halves to even:
// the same rounding as the processor's float-to-integer conversion in its default mode.
constexpr float kRoundingBias = 8388608.0f;

// Saturates to 0..max (NaN gives 0) before rounding, so any rounding stays in range.
template <class T>
void FromFloatRow(const float* src, T* dst, int32_t n, RoundMode round) {
    // 255 or 65535: both are exact as floats and lie below 2^23, as the rounding step needs.
    constexpr float kLimit = std::numeric_limits<T>::max();
    for (int32_t i = 0; i < n; ++i) {
        // The operand order matters: a comparison with NaN is false and so selects 0, whereas
        // testing for src[i] < 0 would let NaN through to the cast.
        float c = src[i] > 0.0f ? src[i] : 0.0f;
        c = c < kLimit ? c : kLimit;
        // From 2^23 to 2^24 floats are whole numbers, so the addition itself rounds: 2.5 gives
        // 8388610 and then 2, while 3.5 gives 8388612 and then 4. The two operations must stay in
        // this order; a compiler allowed to regroup float arithmetic could cancel them.
        if (round == RoundMode::Nearest) c = (c + kRoundingBias) - kRoundingBias;
        // The cast drops any fraction left, so 254.9 becomes 254 toward zero but 255 with Nearest.
        // It relies on the clamp, since casting an out-of-range float to an integer is undefined.
        detail::StoreSample(dst + i, static_cast<T>(c));
    }
}

// n counts pixels, not samples: n = 2 reads src[0] to src[5], and dst[0] receives samples 0 and 3.
template <class T>
void SplitRow(const T* src, T* const dst[3], int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        dst[0][i] = detail::LoadSample(src + 3 * i);
        dst[1][i] = detail::LoadSample(src + 3 * i + 1);
        dst[2][i] = detail::LoadSample(src + 3 * i + 2);
    }
}

// The inverse of SplitRow: pixel i fills target samples 3i to 3i + 2, so n pixels write 3n
// samples.
template <class T>
void MergeRow(const T* const src[3], T* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        detail::StoreSample(dst + 3 * i, src[0][i]);
        detail::StoreSample(dst + 3 * i + 1, src[1][i]);
        detail::StoreSample(dst + 3 * i + 2, src[2][i]);
    }
}

}  // namespace baseline

namespace {

template <class T>
IppStatus ToFloat(const T* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    // The explicit pointer type selects the AVX2 function matching T, as the same name serves both
    // sample types.
    const auto row =
        detail::Pick<decltype(&baseline::ToFloatRow<T>)>(baseline::ToFloatRow<T>, avx2::ToFloatRow);
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), detail::RowAt(dst, dstStep, y), size.width);
    });
    return kOk;
}

template <class T>
IppStatus FromFloat(const float* src, int32_t srcStep, T* dst, int32_t dstStep, Size size,
                    RoundMode round) {
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    if (status != kOk) return status;
    // The baseline row treats every mode but Nearest as truncation, so an unknown mode has to be
    // refused before the rows run. A plane error is reported ahead of a bad mode.
    if (round != RoundMode::TowardZero && round != RoundMode::Nearest) return kBadArgument;
    const auto row = detail::Pick<decltype(&baseline::FromFloatRow<T>)>(baseline::FromFloatRow<T>,
                                                                        avx2::FromFloatRow);
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), detail::RowAt(dst, dstStep, y), size.width, round);
    });
    return kOk;
}

template <class T>
IppStatus Split(const T* src, int32_t srcStep, T* const dst[3], int32_t dstStep, Size size) {
    // Checked apart from the planes, since dst[0] is read while the list for CheckPlanes is built.
    if (dst == nullptr) return kNullPointer;
    // The 3 marks the source as holding three samples per pixel, while size.width stays in pixels
    // for all four planes.
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src, srcStep, 3), detail::Plane(dst[0], dstStep),
                                   detail::Plane(dst[1], dstStep), detail::Plane(dst[2], dstStep)});
    if (status != kOk) return status;
    const auto row =
        detail::Pick<decltype(&baseline::SplitRow<T>)>(baseline::SplitRow<T>, avx2::SplitRow);
    detail::ForEachRow(size.height, 3 * detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowAt(src, srcStep, y), detail::RowsAt(dst, dstStep, y).data(), size.width);
    });
    return kOk;
}

template <class T>
IppStatus Merge(const T* const src[3], int32_t srcStep, T* dst, int32_t dstStep, Size size) {
    // Here the source is the array of planes, so it is the one to check before indexing.
    if (src == nullptr) return kNullPointer;
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src[0], srcStep), detail::Plane(src[1], srcStep),
                                   detail::Plane(src[2], srcStep), detail::Plane(dst, dstStep, 3)});
    if (status != kOk) return status;
    const auto row =
        detail::Pick<decltype(&baseline::MergeRow<T>)>(baseline::MergeRow<T>, avx2::MergeRow);
    detail::ForEachRow(size.height, 3 * detail::Samples(size.width, size.height), [&](int32_t y) {
        row(detail::RowsAt(src, srcStep, y).data(), detail::RowAt(dst, dstStep, y), size.width);
    });
    return kOk;
}

}  // namespace

IppStatus Convert(const uint8_t* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    return ToFloat(src, srcStep, dst, dstStep, size);
}

IppStatus Convert(const uint16_t* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    return ToFloat(src, srcStep, dst, dstStep, size);
}

// Without rescaling, a plane with values in 0..1 ends up holding just 0 and 1; scale it beforehand
// to use the full range.
IppStatus Convert(const float* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, Size size,
                  RoundMode round) {
    return FromFloat(src, srcStep, dst, dstStep, size, round);
}

IppStatus Convert(const float* src, int32_t srcStep, uint16_t* dst, int32_t dstStep, Size size,
                  RoundMode round) {
    return FromFloat(src, srcStep, dst, dstStep, size, round);
}

IppStatus Copy(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size) {
    IppStatus status =
        detail::CheckPlanes(size, {detail::Plane(src, srcStep), detail::Plane(dst, dstStep)});
    // A copy onto itself still reports bad planes, but otherwise returns kOk without touching a
    // row.
    if (status != kOk || src == dst) return status;
    // Just the samples of the row are counted, so padding between target rows keeps its content.
    const size_t rowBytes = sizeof(float) * static_cast<size_t>(size.width);
    detail::ForEachRow(size.height, detail::Samples(size.width, size.height), [&](int32_t y) {
        // memmove, unlike memcpy, permits a source row to overlap its own target row.
        std::memmove(detail::RowAt(dst, dstStep, y), detail::RowAt(src, srcStep, y), rowBytes);
    });
    return kOk;
}

// The three target planes share one step, so they must have the same row pitch.
IppStatus SplitChannels3(const uint8_t* src, int32_t srcStep, uint8_t* const dst[3],
                         int32_t dstStep, Size size) {
    return Split(src, srcStep, dst, dstStep, size);
}

IppStatus SplitChannels3(const uint16_t* src, int32_t srcStep, uint16_t* const dst[3],
                         int32_t dstStep, Size size) {
    return Split(src, srcStep, dst, dstStep, size);
}

IppStatus SplitChannels3(const float* src, int32_t srcStep, float* const dst[3], int32_t dstStep,
                         Size size) {
    return Split(src, srcStep, dst, dstStep, size);
}

IppStatus MergeChannels3(const uint8_t* const src[3], int32_t srcStep, uint8_t* dst,
                         int32_t dstStep, Size size) {
    return Merge(src, srcStep, dst, dstStep, size);
}

IppStatus MergeChannels3(const uint16_t* const src[3], int32_t srcStep, uint16_t* dst,
                         int32_t dstStep, Size size) {
    return Merge(src, srcStep, dst, dstStep, size);
}

IppStatus MergeChannels3(const float* const src[3], int32_t srcStep, float* dst, int32_t dstStep,
                         Size size) {
    return Merge(src, srcStep, dst, dstStep, size);
}

}  // namespace kit
