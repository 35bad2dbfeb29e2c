// Whole-plane statistics.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// The smallest and largest sample of a plane. NaN samples are skipped (a plane of NaN gives NaN);
// -0 counts as smaller than +0, so the result does not depend on the order of the samples.
IppStatus MinValue(const float* src, int32_t srcStep, Size size, float* result);
IppStatus MaxValue(const float* src, int32_t srcStep, Size size, float* result);

}  // namespace kit
