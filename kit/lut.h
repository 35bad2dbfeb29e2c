// Look-up by cubic interpolation through (level, value) pairs.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// levels must be strictly increasing, n >= 4; samples outside [levels[0], levels[n-1]] are copied.
IppStatus LutCubic(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                   const float* levels, const float* values, int32_t n);

}  // namespace kit
