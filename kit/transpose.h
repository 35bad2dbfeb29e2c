// Transposition of float planes: dst(y, x) = src(x, y). Steps are in bytes.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// srcRoi is the source region; the destination region is srcRoi.height wide and srcRoi.width
// high. Steps must be whole samples (kStepError otherwise). Source and destination must not
// overlap.
IppStatus Transpose(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size srcRoi);

}  // namespace kit
