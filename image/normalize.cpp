// Plane-0 range statistics and normalisation to that range.
#include "image/KeImage.h"
#include "kit/statistics.h"

float KeImage::MinValue() const {
    float result = 0.0f;
    kit::MinValue(planes[0], steps[0], Size(), &result);
    return result;
}

float KeImage::MaxValue() const {
    float result = 0.0f;
    kit::MaxValue(planes[0], steps[0], Size(), &result);
    return result;
}

// A flat range (max = min) makes the division a refused one: only min is subtracted.
void KeImage::NormalizeRange(float min, float max) {
    SubC(min);
    DivC(max - min);
}

// The range of plane 0 is applied to every plane.
void KeImage::Normalize() {
    NormalizeRange(MinValue(), MaxValue());
}
