// Unsharp mask gated by a blurred threshold mask, as a fixed sequence of whole-image steps.
#include "image/KeImage.h"
#include "image/shares_memory.h"

namespace {

// Every plane of the mask becomes the product of all planes' masks: a pixel stays set only where
// every plane passes.
void CombinePlanes(KeImage& mask) {
    KeImage first = mask.Channel(0);
    for (int32_t c = 1; c < mask.PlaneCount(); ++c)
        first.Mul(mask.Channel(c));
    for (int32_t c = 1; c < mask.PlaneCount(); ++c)
        mask.Channel(c).CopyFrom(first);
}

}  // namespace

// this = M clamp01(A + p/100 (clamp01(A - G) - (1 - clamp01(1 - G + A)))) + (1 - M) A, with G the
// blur of A and M the blurred mask of where A - G exceeds the threshold. A is read until the last
// step, so a target that shares memory with it gets the result through a temporary.
void KeImage::UnsharpMask(const KeImage& src, float amount, float sigma, float threshold) {
    if (SharesMemory(*this, src)) {
        ThroughTemporary(
            *this, [&](KeImage& result) { result.UnsharpMask(src, amount, sigma, threshold); });
        return;
    }
    if (planeCount == 0) AllocateLike(src);
    KeImage blur, detail, mask;
    blur.GaussBlur(src, sigma, 5, 1);
    detail = src - blur;
    detail.Clamp(1.0f);
    blur = -blur;
    blur = blur + 1.0f;
    blur = blur + src;
    blur.Clamp(1.0f);
    blur = -blur;
    blur = blur + 1.0f;  // 1 - clamp01(1 - G + A)
    mask.ThresholdOf(detail, threshold, 0.0f, threshold, 1.0f);
    CombinePlanes(mask);
    mask.GaussBlur(mask, sigma, 5, 1);
    detail = detail - blur;
    detail = detail * (amount / 100.0f);
    *this = src + detail;
    Clamp(1.0f);
    *this = *this * mask;
    mask = -mask;
    mask = mask + 1.0f;
    mask = mask * src;
    *this = *this + mask;
}
