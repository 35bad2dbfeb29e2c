// Look-up by cubic interpolation through (level, value) pairs.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// Between levels k and k + 1 a sample follows the cubic through the four pairs around that
// interval (the four at the end for the first and last interval); at a level it takes that level's
// value. Samples outside [levels[0], levels[n-1]], and NaN, are copied. kBadArgument, nothing
// written, unless n >= 4 and the levels strictly increase.
IppStatus LutCubic(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size,
                   const float* levels, const float* values, int32_t n);

}  // namespace kit
