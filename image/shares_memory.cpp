#include "image/shares_memory.h"

#include <cstdint>

namespace {

// The bytes from the first sample of the plane to the end of its last row's samples.
struct Extent {
    uintptr_t begin;
    uintptr_t end;
};

Extent PlaneExtent(const KeImage& image, int32_t c) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(image.Plane(c));
    // A step of 64, a width of 10 and a height of 3 give 64 * 2 + 40 = 168 bytes.
    const int64_t bytes =
        int64_t{image.Step(c)} * (image.Height() - 1) + int64_t{image.Width()} * sizeof(float);
    return Extent{begin, begin + static_cast<uintptr_t>(bytes)};
}

bool HasSamples(const KeImage& image) {
    return image.PlaneCount() > 0 && image.Width() > 0 && image.Height() > 0;
}

// Plane i of a and plane i of b are the same pixels: an operation applied in place.
bool SamePlane(const KeImage& a, const KeImage& b, int32_t i) {
    return a.Plane(i) == b.Plane(i) && a.Step(i) == b.Step(i) && a.Width() == b.Width() &&
           a.Height() == b.Height();
}

bool Overlap(const KeImage& a, const KeImage& b, bool inPlaceCounts) {
    if (!HasSamples(a) || !HasSamples(b)) return false;
    for (int32_t i = 0; i < a.PlaneCount(); ++i) {
        const Extent x = PlaneExtent(a, i);
        for (int32_t k = 0; k < b.PlaneCount(); ++k) {
            if (!inPlaceCounts && i == k && SamePlane(a, b, i)) continue;
            const Extent y = PlaneExtent(b, k);
            if (x.begin < y.end && y.begin < x.end) return true;
        }
    }
    return false;
}

}  // namespace

bool SharesMemory(const KeImage& a, const KeImage& b) {
    return Overlap(a, b, true);
}

bool SharesMemoryElsewhere(const KeImage& a, const KeImage& b) {
    return Overlap(a, b, false);
}
