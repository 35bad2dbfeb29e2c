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

LocalExtremes::LocalExtremes(const KeImage& source, int32_t radius, bool halo) {
    const int32_t n = CoveringSide(MaskSide(radius), source.Size());
    const std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 1);
    maximum.Dilate(source, mask.data(), n, 1);
    minimum.Erode(source, mask.data(), n, 1);
    const float sigma = 0.7f * static_cast<float>(radius);
    maximum.FastGaussBlur(maximum, sigma, 4);
    minimum.FastGaussBlur(minimum, sigma, 4);
    if (!halo) return;
    const float haloSigma = static_cast<float>(radius);
    const GaussReduction plan = PlanGaussReduction(minimum.Size(), haloSigma);
    if (plan.scale == 1) {
        blurredMinimum.FastGaussBlur(minimum, haloSigma, 4);
        blurredMaximum.FastGaussBlur(maximum, haloSigma, 4);
    } else {
        reducedMinimum = std::make_unique<ReducedBlur>(minimum, plan, 4);
        reducedMaximum = std::make_unique<ReducedBlur>(maximum, plan, 4);
    }
}
