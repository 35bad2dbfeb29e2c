// The 3 x 4 colour matrix over planes 0 to 2.
#include "image/KeImage.h"
#include "kit/color.h"

// Row r of the matrix produces plane r; the fourth column is an added offset. The target grows
// to the source's plane count first, so a one-plane image can receive a three-plane result.
void KeImage::ColorTwist(const KeImage& src, const float m[3][4]) {
    if (planeCount == 0) AllocateLike(src);
    if (planeCount < src.planeCount) GrowPlanes(src);
    const float* const from[3] = {src.planes[0], src.planes[1], src.planes[2]};
    float* const to[3] = {planes[0], planes[1], planes[2]};
    kit::ColorTwist3(from, src.steps[0], to, steps[0], Size(), m);
}

void KeImage::ColorTwist(const float m[3][4]) {
    ColorTwist(*this, m);
}
