// Sample conversions, copies, and the split and merge of three interleaved channels.
// Steps are in bytes; every operation covers the region `size`.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

enum class RoundMode : int32_t { TowardZero = 0, Nearest = 1 };

// Exact conversions to float.
IppStatus Convert(const uint8_t* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);
IppStatus Convert(const uint16_t* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);
// Saturating conversions from float: NaN gives 0, values are first limited to the target's range,
// then rounded; Nearest takes halves to the even neighbour.
IppStatus Convert(const float* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, Size size,
                  RoundMode round);
IppStatus Convert(const float* src, int32_t srcStep, uint16_t* dst, int32_t dstStep, Size size,
                  RoundMode round);

IppStatus Copy(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);

// Interleaved rows of three samples per pixel to three planes that share one step, and back.
IppStatus SplitChannels3(const uint8_t* src, int32_t srcStep, uint8_t* const dst[3],
                         int32_t dstStep, Size size);
IppStatus SplitChannels3(const uint16_t* src, int32_t srcStep, uint16_t* const dst[3],
                         int32_t dstStep, Size size);
IppStatus SplitChannels3(const float* src, int32_t srcStep, float* const dst[3], int32_t dstStep,
                         Size size);
IppStatus MergeChannels3(const uint8_t* const src[3], int32_t srcStep, uint8_t* dst,
                         int32_t dstStep, Size size);
IppStatus MergeChannels3(const uint16_t* const src[3], int32_t srcStep, uint16_t* dst,
                         int32_t dstStep, Size size);
IppStatus MergeChannels3(const float* const src[3], int32_t srcStep, float* dst, int32_t dstStep,
                         Size size);

}  // namespace kit
