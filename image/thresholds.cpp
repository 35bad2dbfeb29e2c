// Thresholds and clamps: samples beyond a limit are replaced, the others kept.
#include "image/KeImage.h"
#include "kit/arith.h"

void KeImage::Threshold(float tLT, float vLT, float tGT, float vGT) {
    ThresholdOf(*this, tLT, vLT, tGT, vGT);
}

void KeImage::ThresholdOf(const KeImage& src, float tLT, float vLT, float tGT, float vGT) {
    if (planeCount == 0) AllocateLike(src);
    for (int32_t i = 0; i < planeCount; ++i) {
        kit::Threshold(src.planes[i], src.steps[i], planes[i], steps[i], Size(), tLT, vLT, tGT,
                       vGT);
    }
}

void KeImage::Clamp(float c) {
    Threshold(0.0f, 0.0f, c, c);
}

// Both have the constant form of an expression record: the smaller (larger) of s and t.
void KeImage::MinOf(const KeImage& src, float t) {
    Assign(KeImageOp(KeImageOp::kConstant, &src, t, kit::MinConstant));
}

void KeImage::MaxOf(const KeImage& src, float t) {
    Assign(KeImageOp(KeImageOp::kConstant, &src, t, kit::MaxConstant));
}
