// Transposition of every plane through the kit.
#include "kit/transpose.h"
#include "image/KeImage.h"

void KeImage::Transpose(const KeImage& src) {
    if (planeCount == 0) Allocate(src.height, src.width, src.planeCount);
    for (int32_t i = 0; i < planeCount; ++i)
        kit::Transpose(src.planes[i], src.steps[i], planes[i], steps[i], src.Size());
}
