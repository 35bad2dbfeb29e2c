// Three-plane colour operations on float planes.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// dst plane r = m[r][0] s0 + m[r][1] s1 + m[r][2] s2 + m[r][3], evaluated in that order.
// The three source planes share srcStep, the three target planes dstStep; in place allowed.
IppStatus ColorTwist3(const float* const src[3], int32_t srcStep, float* const dst[3],
                      int32_t dstStep, Size size, const float matrix[3][4]);

}  // namespace kit
