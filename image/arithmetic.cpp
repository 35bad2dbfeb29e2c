// Per-plane arithmetic with a constant or with a second image: one kit call per plane, always
// over this image's size.
#include "image/KeImage.h"
#include "kit/arith.h"

namespace {

// Plane i of dst becomes (plane i of dst) op (plane sourcePlane(i) of src), for i below count.
// Each side is addressed with its own row steps.
template <class SourcePlane>
void CombineInPlace(KeImage& dst, const KeImage& src, KeImageOpFn fn, int32_t count,
                    SourcePlane sourcePlane) {
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = sourcePlane(i);
        fn(src.Plane(k), src.Step(k), dst.Plane(i), dst.Step(i), dst.Plane(i), dst.Step(i),
           dst.Size());
    }
}

int32_t SamePlane(int32_t i) {
    return i;
}

int32_t FirstPlane(int32_t) {
    return 0;
}

}  // namespace

void KeImage::AddC(float c) {
    Assign(*this + c);
}

void KeImage::SubC(float c) {
    Assign(*this - c);
}

void KeImage::MulC(float c) {
    Assign(*this * c);
}

// c = 0 is refused by the kit: the planes keep their values.
void KeImage::DivC(float c) {
    Assign(*this / c);
}

// Add, Sub and Div run over the source's planes: a source with fewer planes changes only the
// first planes of this image.
void KeImage::Add(const KeImage& src) {
    CombineInPlace(*this, src, kit::AddPlanes, src.planeCount, SamePlane);
}

void KeImage::Sub(const KeImage& src) {
    CombineInPlace(*this, src, kit::SubtractPlanes, src.planeCount, SamePlane);
}

void KeImage::Div(const KeImage& src) {
    CombineInPlace(*this, src, kit::DividePlanes, src.planeCount, SamePlane);
}

// A one-plane source is a weight mask that scales every plane of this image.
void KeImage::Mul(const KeImage& src) {
    if (src.planeCount >= 2) {
        CombineInPlace(*this, src, kit::MultiplyPlanes, src.planeCount, SamePlane);
    } else {
        CombineInPlace(*this, src, kit::MultiplyPlanes, planeCount, FirstPlane);
    }
}
