#include "engine/local_extremes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core_mask.h"

namespace {

// With the replicated border, a window of side 2 max(width, height) - 1 already covers the whole
// plane from every pixel: a larger one finds the same extremes. Cutting the mask there keeps a
// huge radius on a small image from building a mask of gigabytes.
int32_t CoveringSide(int32_t n, KeSize size) {
    const int64_t covering = 2 * int64_t{std::max({size.width, size.height, 1})} - 1;
    return static_cast<int32_t>(std::min<int64_t>(n, covering));
}

}  // namespace

// Where the smoothing takes the blur's reduced path, the smoothed extremes stay reduced, and each
// full-size extreme lives only until its reduction is made: one full-size plane at a time
// beside the source.
LocalExtremes::LocalExtremes(const KeImage& source, int32_t radius, bool halo) {
    const int32_t n = CoveringSide(MaskSide(radius), source.Size());
    const std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 1);
    const float sigma = 0.7f * static_cast<float>(radius);
    const GaussReduction plan = PlanGaussReduction(source.Size(), sigma);
    if (plan.scale == 1) {
        maximum.Dilate(source, mask.data(), n, 1);
        minimum.Erode(source, mask.data(), n, 1);
        maximum.FastGaussBlur(maximum, sigma, 4);
        minimum.FastGaussBlur(minimum, sigma, 4);
    } else {
        {
            KeImage dilated;
            dilated.Dilate(source, mask.data(), n, 1);
            smoothMaximum = std::make_unique<ReducedBlur>(dilated, plan, 4);
        }
        KeImage eroded;
        eroded.Erode(source, mask.data(), n, 1);
        smoothMinimum = std::make_unique<ReducedBlur>(eroded, plan, 4);
    }
    if (halo) BlurForHalo(radius);
}

// G(L') first, then G(H'), each from the full-size or the reduced smoothed extreme.
void LocalExtremes::BlurForHalo(int32_t radius) {
    const float haloSigma = static_cast<float>(radius);
    const GaussReduction plan = PlanGaussReduction(Size(), haloSigma);
    if (smoothMinimum) {
        reducedMinimum = std::make_unique<ReducedBlur>(*smoothMinimum, plan, 4);
        reducedMaximum = std::make_unique<ReducedBlur>(*smoothMaximum, plan, 4);
    } else if (plan.scale == 1) {
        blurredMinimum.FastGaussBlur(minimum, haloSigma, 4);
        blurredMaximum.FastGaussBlur(maximum, haloSigma, 4);
    } else {
        reducedMinimum = std::make_unique<ReducedBlur>(minimum, plan, 4);
        reducedMaximum = std::make_unique<ReducedBlur>(maximum, plan, 4);
    }
}

KeSize LocalExtremes::Size() const {
    return smoothMinimum ? smoothMinimum->FullSize() : minimum.Size();
}
