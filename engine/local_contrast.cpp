// The local-contrast core: local extremes over a square window, smoothed, then the auto-levels
// map of each pixel, optionally overlaid with high passes of the two extremes (the halo variant).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core_mask.h"
#include "engine/kernels.h"
#include "image/KeImage.h"
#include "kit/status.h"

namespace {

// With the replicated border, a window of side 2 max(width, height) - 1 already covers the whole
// plane from every pixel: a larger one finds the same extremes. Cutting the mask there keeps a
// huge radius on a small image from building a mask of gigabytes.
int32_t CoveringSide(int32_t n, KeSize size) {
    const int64_t covering = 2 * int64_t{std::max({size.width, size.height, 1})} - 1;
    return static_cast<int32_t>(std::min<int64_t>(n, covering));
}

}  // namespace

// The source is read only by the morphology and the auto-levels step, so it may be this image.
void KeImage::LocalContrast(const KeImage& source, int32_t radius, bool halo) {
    if (planeCount == 0) AllocateLike(source);
    const int32_t n = CoveringSide(MaskSide(radius), source.Size());
    const std::vector<uint8_t> mask(static_cast<size_t>(n) * n, 1);

    KeImage maximum;
    maximum.Dilate(source, mask.data(), n, 1);
    KeImage minimum;
    minimum.Erode(source, mask.data(), n, 1);
    const float sigma = 0.7f * static_cast<float>(radius);
    maximum.FastGaussBlur(maximum, sigma, 4);
    minimum.FastGaussBlur(minimum, sigma, 4);

    if (!halo) {
        LocalAutoLevelsKe(source.Plane0(), minimum.Plane0(), maximum.Plane0(), Plane0(), height,
                          RowFloats());
        return;
    }
    KeImage autoLevels(source.Width(), source.Height(), 1);
    LocalAutoLevelsKe(source.Plane0(), minimum.Plane0(), maximum.Plane0(), autoLevels.Plane0(),
                      height, RowFloats());
    const float haloSigma = static_cast<float>(radius);
    HighPass(minimum, haloSigma, 4);
    minimum.HighPass(maximum, haloSigma, 4);  // the smoothed minimum is used up: reuse its plane
    Overlay(minimum, *this);
    Overlay(autoLevels, *this);
}

// In place the blur would overwrite the source before the subtraction reads it, so a target
// sharing plane 0 with the source is refused before anything is written.
void KeImage::HighPass(const KeImage& source, float sigma, int32_t factor) {
    if (planeCount > 0 && source.planeCount > 0 && planes[0] == source.planes[0]) {
        throw kit::kBadArgument;
    }
    if (planeCount == 0) AllocateLike(source);
    FastGaussBlur(source, sigma, factor);
    Assign(source - *this);
    AddC(0.5f);
}

// Element by element, so this image may also be the base or the blend.
void KeImage::Overlay(const KeImage& base, const KeImage& blend) {
    if (planeCount == 0) AllocateLike(base);
    BlendModeOverlayKe(Plane0(), blend.Plane0(), base.Plane0(), height, width, RowFloats());
}
