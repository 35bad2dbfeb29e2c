// Box means of float planes: each output sample is the mean of the mask-sized window around it,
// the anchor at the mask's centre ((width - 1) / 2, (height - 1) / 2). Sums are formed in double,
// down the columns first, then along the rows; the mean (the sum times the reciprocal of the
// window's count) is rounded to float once. A sum that a NaN, an infinity or a sample beyond 2^24
// in magnitude leaves is formed again from its window, so such a sample shows only in the means
// whose window holds it. Steps are in bytes. Work is split into bands of rows fixed by the region
// and the mask, so the result never depends on the number of threads.
//   BoxFilterBufferSize -> allocate the buffer -> BoxFilter per plane.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

enum class BoxBorder : int32_t {
    Constant = 1,   // samples beyond an edge take the border value
    InMemory = 2,   // samples beyond an edge are read from the memory around the region
    Replicate = 3,  // samples beyond an edge take the nearest edge sample
    Mirror = 4,     // reflected at the edge sample without repeating it: -1 -> 1, w -> w - 2
};

// Bytes of the work buffer for a region and mask. kSizeError for a region below 1 x 1 or a
// buffer of 2^31 bytes or more; kMaskSizeError for a mask side below 1.
IppStatus BoxFilterBufferSize(Size roi, Size maskSize, int32_t* bufferBytes);

// kBadArgument for a border outside the four, or for dst equal to src (the filter does not run in
// place); kNullPointer for a missing border value with the constant border; kSizeError when a
// mirrored window would reach beyond the far edge (a mask reach of the region's side or more).
IppStatus BoxFilter(const float* src, int32_t srcStep, float* dst, int32_t dstStep, Size roi,
                    Size maskSize, BoxBorder border, const float* borderValue, uint8_t* buffer);

}  // namespace kit
