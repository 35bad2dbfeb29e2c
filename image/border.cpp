// Border replication: an image framed by copies of its nearest edge pixels, into a larger image
// or in place.
#include "kit/border.h"
#include "image/KeImage.h"

// this must already hold src at (b, b); a frame that cannot hold it is refused before anything
// is written.
void KeImage::CopyReplicateBorder(const KeImage& src, int32_t b) {
    if (b < 0 || int64_t{src.width} + b > width || int64_t{src.height} + b > height)
        throw kit::kSizeError;
    for (int32_t i = 0; i < planeCount; ++i) {
        kit::CopyReplicateBorder(src.planes[i], src.steps[i], src.Size(), planes[i], steps[i],
                                 Size(), b, b);
    }
}

// A frame that leaves no inner rectangle (2d at least a side) is refused.
void KeImage::ReplicateBorder(int32_t d) {
    if (d < 0 || 2 * int64_t{d} >= width || 2 * int64_t{d} >= height) throw kit::kSizeError;
    const KeSize inner{width - 2 * d, height - 2 * d};
    for (int32_t i = 0; i < planeCount; ++i)
        kit::ReplicateBorder(planes[i], steps[i], Size(), inner, d, d);
}
