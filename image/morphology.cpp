// Erosion and dilation under a byte mask, and the minimum and maximum filters, through the kit.
#include <algorithm>

#include "image/KeImage.h"
#include "image/kit_block.h"
#include "kit/morphology.h"

namespace {

using BorderFormOp = IppStatus (*)(const float*, int32_t, float*, int32_t, KeSize,
                                   const kit::MorphologySpec*, uint8_t*);
using PlainFormOp = IppStatus (*)(const float*, int32_t, float*, int32_t, KeSize, const uint8_t*,
                                  KeSize, kit::Point);
using RankOp = IppStatus (*)(const float*, int32_t, float*, int32_t, KeSize, KeSize, kit::Point,
                             uint8_t*);

// Every plane, replicated border, one specification for the call. A set-up status other than
// success is thrown once the work data are released, and so is the kit's no-memory status when
// the work data cannot be had; the per-plane statuses are ignored.
void BorderForm(KeImage& target, const KeImage& src, const uint8_t* mask, int32_t n,
                BorderFormOp op) {
    const KeSize maskSize{n, n};
    int32_t specBytes = 0;
    int32_t bufferBytes = 0;
    ThrowOnStatus(kit::MorphologySizes(target.Width(), maskSize, &specBytes, &bufferBytes));
    const KitBlock spec(specBytes);
    const KitBlock buffer(bufferBytes);
    if ((specBytes > 0 && !spec) || (bufferBytes > 0 && !buffer)) throw kit::kNoMemory;
    ThrowOnStatus(kit::MorphologyInit(target.Width(), mask, maskSize,
                                      spec.As<kit::MorphologySpec>(), buffer.Get()));
    for (int32_t i = 0; i < target.PlaneCount(); ++i) {
        op(src.Plane(i), src.Step(i), target.Plane(i), target.Step(i), target.Size(),
           spec.As<kit::MorphologySpec>(), buffer.Get());
    }
}

// (n - 1) / 2 without overflow for any n.
int32_t Anchor(int32_t n) {
    return static_cast<int32_t>((int64_t{n} - 1) / 2);
}

// Plane 0 only, reading the pixels around the region from memory. Scratch rows the kit cannot
// have are memory running out: the target would stay unfilled. Other statuses are ignored.
void PlainForm(KeImage& target, const KeImage& src, const uint8_t* mask, int32_t n,
               PlainFormOp op) {
    const IppStatus status =
        op(src.Plane0(), src.Step(0), target.Plane0(), target.Step(0), target.Size(), mask,
           KeSize{n, n}, kit::Point{Anchor(n), Anchor(n)});
    if (status == kit::kNoMemory) throw NO_MEMORY_ERROR();
}

void Morph(KeImage& target, const KeImage& src, const uint8_t* mask, int32_t n, uint8_t borderForm,
           BorderFormOp border, PlainFormOp plain) {
    if (target.PlaneCount() == 0) target.AllocateLike(src);
    if (borderForm != 0) {
        BorderForm(target, src, mask, n, border);
    } else {
        PlainForm(target, src, mask, n, plain);
    }
}

// 2r + 1, kept inside the int32 range so that an extreme r reaches the kit as a refused mask.
int32_t MaskSide(int32_t r) {
    const int64_t side = 2 * int64_t{r} + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(side, INT32_MIN, INT32_MAX));
}

// No status and no allocation is examined: planes the kit refuses keep their values.
void Rank(KeImage& target, const KeImage& src, int32_t r, RankOp op) {
    if (target.PlaneCount() == 0) target.AllocateLike(src);
    const int32_t side = MaskSide(r);
    const KeSize maskSize{side, side};
    int32_t bufferBytes = 0;
    kit::RankFilterBufferSize(target.Width(), maskSize, &bufferBytes);
    const KitBlock buffer(bufferBytes);
    for (int32_t i = 0; i < target.PlaneCount(); ++i) {
        op(src.Plane(i), src.Step(i), target.Plane(i), target.Step(i), target.Size(), maskSize,
           kit::Point{r, r}, buffer.Get());
    }
}

}  // namespace

void KeImage::Erode(const KeImage& src, const uint8_t* mask, int32_t n, uint8_t borderForm) {
    Morph(*this, src, mask, n, borderForm, kit::Erode, kit::ErodeInMemory);
}

void KeImage::Dilate(const KeImage& src, const uint8_t* mask, int32_t n, uint8_t borderForm) {
    Morph(*this, src, mask, n, borderForm, kit::Dilate, kit::DilateInMemory);
}

void KeImage::MinFilter(const KeImage& src, int32_t r) {
    Rank(*this, src, r, kit::MinFilter);
}

void KeImage::MaxFilter(const KeImage& src, int32_t r) {
    Rank(*this, src, r, kit::MaxFilter);
}
