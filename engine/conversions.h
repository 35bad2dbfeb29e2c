// One-call wrappers of the kit's conversions between host samples and float planes, and of the
// split and merge of three interleaved channels. Steps and row bytes are in bytes.
#pragma once

#include <cstdint>

#include "image/KeImageOp.h"
#include "kit/convert.h"

// Host samples to float: exact for 8 and 16 bits, a copy for float.
void ConvertPlane(const uint8_t* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size);
void ConvertPlane(const uint16_t* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size);
void ConvertPlane(const float* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size);

// Float to host samples, saturating with the rounding mode; the float form copies and ignores it.
void ConvertPlane(const float* src, int32_t srcStep, uint8_t* dst, int32_t dstStep, KeSize size,
                  kit::RoundMode round);
void ConvertPlane(const float* src, int32_t srcStep, uint16_t* dst, int32_t dstStep, KeSize size,
                  kit::RoundMode round);
void ConvertPlane(const float* src, int32_t srcStep, float* dst, int32_t dstStep, KeSize size,
                  kit::RoundMode round);

// Three interleaved channels into three planes that share one step, and back.
void SplitChannels(const uint8_t* src, int32_t rowBytes, uint8_t* const dst[3], int32_t step,
                   KeSize size);
void SplitChannels(const uint16_t* src, int32_t rowBytes, uint16_t* const dst[3], int32_t step,
                   KeSize size);
void SplitChannels(const float* src, int32_t rowBytes, float* const dst[3], int32_t step,
                   KeSize size);
void MergeChannels(const uint8_t* const src[3], int32_t step, uint8_t* dst, int32_t rowBytes,
                   KeSize size);
void MergeChannels(const uint16_t* const src[3], int32_t step, uint16_t* dst, int32_t rowBytes,
                   KeSize size);
void MergeChannels(const float* const src[3], int32_t step, float* dst, int32_t rowBytes,
                   KeSize size);
