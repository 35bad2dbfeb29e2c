// Border replication of float planes: a region framed by copies of its nearest edge samples.
// Steps are in bytes.
#pragma once

#include <cstdint>

#include "kit/size.h"
#include "kit/status.h"

namespace kit {

// Copies src (srcRoi) to (left, top) of dst (dstRoi) and fills the rest of dst with the nearest
// edge sample of src; corners take src's corner samples. kSizeError when top or left is negative
// or src does not fit into dst at that place. Source and destination must not overlap.
IppStatus CopyReplicateBorder(const float* src, int32_t srcStep, Size srcRoi, float* dst,
                              int32_t dstStep, Size dstRoi, int32_t top, int32_t left);

// In place: the inner region innerRoi at (left, top) of the plane stays, and the rest of dstRoi
// is filled from its edges as above; same refusals.
IppStatus ReplicateBorder(float* dst, int32_t dstStep, Size dstRoi, Size innerRoi, int32_t top,
                          int32_t left);

}  // namespace kit
