/*
 * Tests the source first, then a non-empty target, and throws at the first misfit.
 */
#include "image/colour_operands.h"

#include "kit/status.h"

void CheckColourOperands(const KeImage& target, const KeImage& source, int32_t leastPlanes,
                         int32_t mostPlanes) {
    if (source.PlaneCount() < 3) throw kit::kSizeError;
    const int32_t planes = target.PlaneCount();
    // An empty target has no size to compare yet; ConvertPixels allocates it after this check.
    if (planes == 0) return;
    if (planes < leastPlanes || planes > mostPlanes || target.Width() != source.Width() ||
        target.Height() != source.Height()) {
        throw kit::kSizeError;
    }
}
