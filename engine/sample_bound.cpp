/*
 * Clamps every plane in place, row by row, leaving the padding past the image width untouched.
 */
#include "engine/sample_bound.h"

#include <algorithm>
#include <cstdint>

namespace {

float Bounded(float v) {
    // Must precede the clamp, whose comparisons are false for NaN and would let it through.
    if (v != v) return 0.0f;  // NaN
    return std::clamp(v, -kSampleBound, kSampleBound);
}

}  // namespace

void BoundSamples(KeImage& image) {
    for (int32_t p = 0; p < image.PlaneCount(); ++p) {
        // Bytes to floats: a 64-byte step advances 16 samples.
        const int64_t rowFloats = image.Step(p) / 4;
        for (int32_t y = 0; y < image.Height(); ++y) {
            float* row = image.Plane(p) + y * rowFloats;
            for (int32_t x = 0; x < image.Width(); ++x)
                row[x] = Bounded(row[x]);
        }
    }
}
