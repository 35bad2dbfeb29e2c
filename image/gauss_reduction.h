// The reduced-size path of KeImage::FastGaussBlur: while sigma is above 4 and the short side
// above 500 pixels, sigma and the image sides are halved.
#pragma once

#include <cstdint>

#include "kit/size.h"

using KeSize = kit::Size;

struct GaussReduction {
    int32_t scale;  // d, a power of two; 1 means no reduction
    float sigma;    // sigma / d
    KeSize size;    // the source's sides divided by d, rounded toward zero
};

GaussReduction PlanGaussReduction(KeSize size, float sigma);
