// The local-contrast core: local extremes over a square window, smoothed, then the auto-levels
// map of each pixel, optionally overlaid with high passes of the two extremes (the halo variant).
#include "engine/fused_passes.h"
#include "engine/kernels.h"
#include "engine/local_extremes.h"
#include "image/KeImage.h"
#include "kit/status.h"

// The source is read only by the morphology and the per-pixel pass, which reads every sample
// before writing it, so the source may be this image. Only the columns of the image are written.
void KeImage::LocalContrast(const KeImage& source, int32_t radius, bool halo) {
    if (planeCount == 0) AllocateLike(source);
    const LocalExtremes extremes(source, radius, halo);
    LocalContrastPass(source.Plane0(), extremes, halo, Plane0(), height, width, RowFloats());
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
