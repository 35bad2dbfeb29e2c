// Pixel copy between images through the kit's float copy.
#include "image/KeImage.h"
#include "kit/convert.h"

void KeImage::CopyFrom(const KeImage& src) {
    if (planeCount == 0) AllocateLike(src);
    for (int32_t i = 0; i < planeCount; ++i) {
        kit::Copy(src.planes[i], src.steps[i], planes[i], steps[i], Size());
    }
}
