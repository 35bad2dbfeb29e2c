// Row and column convolution of float planes with one set of float taps. Steps are in bytes.
//   FilterRow:    dst(x, y) = sum over i of taps[i] * src(x + i - anchor, y)
//   FilterColumn: dst(x, y) = sum over i of taps[i] * src(x, y + i - anchor)
// summed in float for i = 0 .. kernelSize - 1 in that order. The anchor samples before the
// region and the kernelSize - 1 - anchor after it are read from the memory around it. Source
// and destination must not overlap.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// kMaskSizeError for a kernel size below 1, kAnchorError for an anchor outside the kernel.
IppStatus FilterRow(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                    const float* taps, int32_t kernelSize, int32_t anchor);
IppStatus FilterColumn(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                       const float* taps, int32_t kernelSize, int32_t anchor);

}  // namespace kit
