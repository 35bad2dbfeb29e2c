// Logarithm, exponential, absolute value and square root, sample by sample.
#include "image/KeImage.h"
#include "kit/arith.h"

namespace {

using PlaneFn = IppStatus (*)(const float* src, int32_t srcStep, float* dst, int32_t dstStep,
                              KeSize size);

// Every own plane of dst becomes fn of the source plane; dst is allocated like src when empty.
void MapPlanes(KeImage& dst, const KeImage& src, PlaneFn fn) {
    if (dst.PlaneCount() == 0) dst.AllocateLike(src);
    for (int32_t i = 0; i < dst.PlaneCount(); ++i) {
        fn(src.Plane(i), src.Step(i), dst.Plane(i), dst.Step(i), dst.Size());
    }
}

}  // namespace

void KeImage::Ln() {
    LnOf(*this);
}

void KeImage::Exp() {
    MapPlanes(*this, *this, kit::Exp);
}

void KeImage::Abs() {
    AbsOf(*this);
}

void KeImage::Sqrt() {
    SqrtOf(*this);
}

void KeImage::LnOf(const KeImage& src) {
    MapPlanes(*this, src, kit::Ln);
}

void KeImage::AbsOf(const KeImage& src) {
    MapPlanes(*this, src, kit::Abs);
}

void KeImage::SqrtOf(const KeImage& src) {
    MapPlanes(*this, src, kit::Sqrt);
}
