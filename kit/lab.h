// CIE L*a*b* conversions of interleaved float pixels (three samples per pixel: R, G, B or L, a,
// b). Linear RGB with the Rec. 709 primaries and the D65 white point; 1.0 is white, L runs over
// 0..100 for RGB in 0..1, and nothing is clamped on either side.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// Steps are in bytes; `size` counts pixels. Both may run in place (dst equal to src).
IppStatus RgbToLab(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);
// The cube is taken for every value (no linear segment), so colours whose X / Xn, Y or Z / Zn is
// at or below 0.008856 do not come back exactly from RgbToLab.
IppStatus LabToRgb(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size size);

}  // namespace kit
