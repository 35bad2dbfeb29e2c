// Channel, strip, inset and rectangle views: they borrow the parent's pixels and never copy them.
#include "image/KeImage.h"

KeImage KeImage::Channel(int32_t c) const {
    if (planeCount == 0) return KeImage(0, nullptr, nullptr, width, height, kChannelView);
    // The view points into this image's own plane and step arrays, so the image must outlive it; c
    // must be below planeCount.
    return KeImage(1, planes + c, steps + c, width, height, kChannelView);
}

void KeImage::Strip(const KeImage& parent, KeSize stripSize, int32_t index, int32_t count,
                    int32_t overlap) {
    ReleasePlanes();
    const int32_t advance = stripSize.height - overlap;
    // A parent without planes has no row step: its strip is empty too.
    const int64_t rowFloats = parent.planeCount > 0 ? parent.RowFloats() : 0;
    // Counted in floats, as the planes are float pointers: with strips of 10 rows overlapping by
    // 2, strip 3 starts at row 3 * 8 = 24.
    const int64_t offset = static_cast<int64_t>(index) * advance * rowFloats;
    planes = new float*[parent.planeCount];
    for (int32_t k = 0; k < parent.planeCount; ++k)
        planes[k] = parent.planes[k] + offset;
    planeCount = parent.planeCount;
    steps = parent.steps;
    width = stripSize.width;
    // The last strip takes the rows that are left: 45 rows in 6 such strips leave it 45 - 5 * 8 =
    // 5.
    height = index == count - 1 ? parent.height - (count - 1) * advance : stripSize.height;
    ownership = kStripView;
}

KeImage KeImage::Inset(int32_t dx, int32_t dy) const {
    float** inner = new float*[planeCount];
    for (int32_t k = 0; k < planeCount; ++k) {
        // Steps are in bytes and a float has 4, so a step of 256 moves 64 floats per row.
        inner[k] = planes[k] + static_cast<int64_t>(dy) * (steps[k] / 4) + dx;
    }
    // The margin comes off both sides: dx = 2 turns a width of 100 into 96.
    return KeImage(planeCount, inner, steps, width - 2 * dx, height - 2 * dy, kStripView);
}

KeImage KeImage::Roi(int32_t x, int32_t y, int32_t w, int32_t h) const {
    float** inner = new float*[planeCount];
    for (int32_t k = 0; k < planeCount; ++k) {
        inner[k] = planes[k] + static_cast<int64_t>(y) * RowFloats() + x;
    }
    return KeImage(planeCount, inner, steps, w, h, kRoiView);
}
